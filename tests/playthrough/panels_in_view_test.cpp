// What the acts put up for the player to read, seen on the desktop's flat view: every lesson panel
// as it starts to type, and every act's title, whole and unclipped by the edge of the view.

#include <fmt/format.h>

#include <map>
#include <optional>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/image_renderer.h"
#include "game/framework/game_controller.h"
#include "game/framework/start_in_scene.h"
#include "game/menus/fade_message.h"
#include "game/menus/widgets/ui_text.h"
#include "shipped_game_test.h"
#include "support/screenshot.h"

namespace lodestone::walkthrough {
namespace {

/// Where the walking direction is read from: the eye's way over this long before the moment.
constexpr float kStrideTime = 0.6f;
/// Less than this, and the player was not walking in.
constexpr float kLeastStride = 0.3f;
/// More than this, and they were put there.
constexpr float kLongestStride = 4;
/// One who walks in stops this long after the panel starts to type, as a person reacts.
constexpr float kSlowestReaction = 1;

/// The visor's opening is this round: 2 would be an ellipse, and more is nearer a rectangle.
constexpr float kVisorSquareness = 5;

/// How far a text may stand from what is behind it, and how far beyond the edge a hidden text
/// counts.
constexpr float kClearance = 0.02f;
constexpr float kHidden = 1;

/// Whether the panel keeps itself turned to the camera.
bool TurnsToTheViewer(const Object& panel) {
  static const TypeInfo* const kFaceViewer = TypeInfo::Find("FaceViewer");
  return std::ranges::any_of(panel.components(), [](const Component* each) {
    return &each->type() == kFaceViewer && each->enabled();
  });
}

/// What the desktop shows from an eye: the camera's projection, cut down by the visor's frame.
struct View {
  Vec3 eye;
  Mat4 worldToCamera;
  Mat4 projection = Camera::main()->Projection(Camera::kScreenSize.x / Camera::kScreenSize.y);
  /// The visor's own frame, in which its opening reaches 1 along x and y, from the camera's.
  Mat4 cameraToVisor = glm::inverse(Camera::main()->worldToCamera() *
                                    Object::FindInScenes("Head/Helmet/Visor")->localToWorld());
  /// Set for what is drawn over the world, which nothing hides.
  bool overTheWorld = false;

  /// How far beyond the edge of what shows the point lies, or `kHidden` when something hides it: 0
  /// or below is in view.
  float Beyond(Vec3 point) const {
    const Vec4 seen = worldToCamera * Vec4(point, 1);
    if (seen.z <= 0) return kInfinity;  // Behind the eye.
    const Vec4 clip = projection * seen;
    const float screen = std::max(std::abs(clip.x / clip.w), std::abs(clip.y / clip.w)) - 1;
    // Where the line of sight crosses the visor.
    const Vec4 eye = cameraToVisor * Vec4(0, 0, 0, 1);
    const Vec4 along = cameraToVisor * seen - eye;
    const Vec2 crossing = Vec2(eye) + Vec2(along) * (-eye.z / along.z);
    const float frame = std::pow(std::pow(std::abs(crossing.x), kVisorSquareness) +
                                     std::pow(std::abs(crossing.y), kVisorSquareness),
                                 1 / kVisorSquareness) -
                        1;
    return std::max({screen, frame, !overTheWorld && Hidden(point) ? kHidden : -1});
  }

  /// Whether something that is drawn stands between the eye and the point.
  bool Hidden(Vec3 point) const {
    static const LayerMask kSeeThrough =
        LayerMask::Of(kIgnoreRaycastLayer) | LayerMask::Of("UI") | LayerMask::Of("LookingGlass") |
        LayerMask::Of("ArtifactNoCollision") | LayerMask::Of("Artifact") | LayerMask::Of("Player") |
        LayerMask::Of("Head") | LayerMask::Of("Bolt");
    std::vector<RaycastHit> hits;
    const Vec3 way = point - eye;
    Physics::RaycastAll({eye, way}, hits, Length(way) - kClearance, ~kSeeThrough,
                        Triggers::kIgnore);
    return std::ranges::any_of(hits, [](const RaycastHit& hit) {
      const Renderer* drawn = hit.collider->object().GetComponent<Renderer>();
      return drawn && drawn->enabled();
    });
  }

  /// The most that any part of the texts lies beyond the edge. The texts are on the panel, which
  /// may turn upright to face this eye.
  float Beyond(std::initializer_list<TextRenderer*> texts, const Object* panel = nullptr) const {
    const bool turns = panel && TurnsToTheViewer(*panel);
    const Vec3 pivot = turns ? panel->position() : kZero;
    const Quat turn =
        turns ? LookRotation(ProjectOnPlane(pivot - eye, kUp)) * Inverse(panel->rotation())
              : kIdentity;
    float worst = -1;
    for (TextRenderer* text : texts) {
      if (!text) continue;
      const TextLayout& layout = text->layout();
      if (layout.glyphs.empty()) continue;
      const Mat4 toWorld = text->object().localToWorld();
      // The corners, the middles of the sides and the middle: a pillar may hide less than all.
      for (const float across : {0.0f, 0.5f, 1.0f}) {
        for (const float up : {0.0f, 0.5f, 1.0f}) {
          const Vec2 place = layout.min + (layout.max - layout.min) * Vec2(across, up);
          const Vec3 point(toWorld * Vec4(place, 0, 1));
          worst = std::max(worst, Beyond(pivot + turn * (point - pivot)));
        }
      }
    }
    return worst;
  }
};

/// From the eye, level along `heading`.
View ViewAlong(Vec3 eye, Vec3 heading) {
  const Quat back = Inverse(LookRotation(ProjectOnPlane(heading, kUp)));
  return {eye, Compose(back * -eye, back, kOne)};
}

/// Whether every way the renderer draws ignores what stands in front.
bool DrawsOverTheWorld(const Renderer& drawn) {
  const Material* material = drawn.sharedMaterial();
  const Shader* shader = material ? material->shader() : nullptr;
  return shader && std::ranges::none_of(shader->passes, &Shader::Pass::depthTest);
}

/// As the desktop shows `text` now.
View ViewNow(const TextRenderer& text) {
  const Camera& camera = *Camera::main();
  View view{camera.object().position(), camera.worldToCamera()};
  view.overTheWorld = DrawsOverTheWorld(text);
  return view;
}

/// Saves what the desktop would show from `from`, looking level along `heading`.
void ShowAlong(Vec3 from, Vec3 heading, const std::string& name) {
  Object& eye = Camera::main()->object();
  const Vec3 wasAt = eye.position();
  const Quat was = eye.rotation();
  eye.SetPose(from, LookRotation(ProjectOnPlane(heading, kUp)));
  Screenshot(name);
  eye.SetPose(wasAt, was);
}

/// A lesson as it starts to type, and as one who walks in stops to read it; and the worst of the
/// places further in, on the way through its volume, where the panel cannot be read even by a
/// small turn.
struct Sighting {
  Vec3 eye;
  Vec3 stop;
  float overflow;
  Vec3 worstPlace;
  float worstFurtherIn = -1;
};

/// Further in, the player walks on in steps this long, and may turn this far either way to read.
constexpr float kStepIn = 0.75f;
/// Besides the way they came in, players walk on this far to either side of it.
constexpr float kAcross = 2.5f;
constexpr float kSmallTurn = 20;
/// How high a standing player's eye is; a floor further below it than this is not on the way, nor
/// one higher than a step.
constexpr float kEyeHeight = 1.7f;
constexpr float kLongestDrop = 3;
constexpr float kStepUp = 0.5f;
constexpr float kLongestFlight = 20;

/// What a walking player meets.
const LayerMask kSolid = Physics::kRayLayers & ~LayerMask::Of("Player") & ~LayerMask::Of("Head") &
                         ~LayerMask::Of("Artifact") & ~LayerMask::Of("ArtifactNoCollision") &
                         ~LayerMask::Of("UI");

/// Turned about the vertical by `degrees`.
Vec3 Turned(Vec3 heading, float degrees) { return AngleAxis(degrees, kUp) * heading; }

/// The least overflow of the panel's texts from `eye`, looking level along `heading` turned by up
/// to `kSmallTurn`.
float BestWithASmallTurn(Vec3 eye, Vec3 heading, std::initializer_list<TextRenderer*> texts,
                         const Object* panel) {
  float best = kInfinity;
  for (const float turn : {0.0f, -kSmallTurn / 2, kSmallTurn / 2, -kSmallTurn, kSmallTurn}) {
    best = std::min(best, ViewAlong(eye, Turned(heading, turn)).Beyond(texts, panel));
  }
  return best;
}

/// Walks on from the stop along `heading` until the volume ends or something stands in the way,
/// keeping to the floor, and gives the worst place met. One who flies in lands on the first floor
/// ahead.
void WalkThrough(const Bounds& volume, Vec3 stop, Vec3 heading,
                 std::initializer_list<TextRenderer*> texts, const Object* panel,
                 Sighting& sighting) {
  // From a little above the eye, so that a step up is found.
  const auto floorUnder = [](Vec3 eye) {
    const auto hit =
        Physics::Raycast({eye + kUp * kStepUp, -kUp}, kStepUp + kEyeHeight + kLongestDrop, kSolid,
                         Triggers::kIgnore);
    return hit ? std::optional<float>(hit->point.y) : std::nullopt;
  };
  const Vec3 way = Normalized(heading);
  bool landed = false;
  const auto inside = [&](Vec3 point) {
    return point.x >= volume.min.x && point.x <= volume.max.x && point.z >= volume.min.z &&
           point.z <= volume.max.z;
  };
  // One who is still flying may come from outside it.
  for (Vec3 eye = stop, next = stop; landed ? inside(next) : Length(next - stop) < kLongestFlight;
       next = eye + way * kStepIn) {
    const std::optional<float> floor = floorUnder(next);
    if (!floor || (!landed && !inside(next))) {
      if (landed) return;  // The floor ends here.
      eye = next;
      continue;
    }
    next.y = *floor + kEyeHeight;
    if (landed && Physics::Raycast({eye, next - eye}, Length(next - eye) + kClearance * 10, kSolid,
                                   Triggers::kIgnore)) {
      return;  // A wall, or a step too high to walk.
    }
    landed = true;
    eye = next;
    const float overflow = BestWithASmallTurn(eye, heading, texts, panel);
    if (overflow > sighting.worstFurtherIn) {
      sighting.worstFurtherIn = overflow;
      sighting.worstPlace = eye;
    }
  }
}

/// How often the lessons of the loaded scenes are counted.
constexpr size_t kFramesBetweenCounts = 30;

/// The name of the object that holds the lesson which this types.
std::string LessonOf(const UI_Text& typist) {
  const Object* panel = typist.object().parent();
  return panel && panel->parent() ? panel->parent()->name() : std::string();
}

/// Each lesson of the act's loaded scenes, and whether it was there to be met when first counted: a
/// script may hold one back for later, for a player who has not yet moved on.
void CountLessons(int act, std::map<std::string, bool>& lessons) {
  for (const std::string& name : Scenes::Get().buildList()) {
    const Scene* scene =
        name.starts_with(fmt::format("WAD_ACT{}", act)) ? Scenes::Get().Find(name) : nullptr;
    if (!scene) continue;
    for (Object* top : scene->roots()) {
      for (UI_Text* typist : top->GetComponentsInChildren<UI_Text>(Search::kAll)) {
        const std::string lesson = LessonOf(*typist);
        if (!lesson.empty() && !lessons.contains(lesson)) {
          lessons[lesson] = typist->object().parent()->parent()->activeSelf();
        }
      }
    }
  }
}

/// Lessons read where they start and then done out of the panel's sight: act 3's blocker panel is
/// flat on the wall beside the crusher's mouth, and the player throws from inside that mouth, still
/// in the lesson, where the crusher's pillar stands between them and the panel.
constexpr std::string_view kReadOnlyWhereTheyStart[] = {"BlockerLesson"};

/// Every lesson of an act, as the walkthrough meets it.
class LessonPanels : public ShippedGameTest, public testing::WithParamInterface<int> {};

TEST_P(LessonPanels, AreWholeInTheViewOfAPlayerWhoWalksInWhenTheyStartToType) {
  const int number = GetParam();
  StartAct(number);
  std::vector<Vec3> track;  // Of the eye, one for each frame.
  std::map<std::string, Sighting> seen;
  std::map<std::string, bool> lessons;
  Pilot watched(headset, [&] {
    Step();
    if (!PlayerController::Instance || !Camera::main()) return;
    if (track.size() % kFramesBetweenCounts == 0) CountLessons(number, lessons);
    track.push_back(Pilot::Eye());
    for (UI_Text* typist : Object::FindAllComponents<UI_Text>()) {
      const std::string name = LessonOf(*typist);
      if (name.empty() || seen.contains(name)) continue;
      const size_t back = std::min(track.size() - 1, static_cast<size_t>(kStrideTime / frameTime));
      Vec3 heading = track.back() - track[track.size() - 1 - back];
      heading.y = 0;
      // One who walks on stops a reaction later. One who stands, rides, or is arriving in the dark
      // came in facing the act's way on.
      const bool walking = Length(heading) >= kLeastStride && Length(heading) <= kLongestStride &&
                           GameController::Instance->IsFadedIn() && headset.controller().touching;
      const Vec3 stop =
          Pilot::Eye() + (walking ? heading * (kSlowestReaction / kStrideTime) : kZero);
      if (!walking) heading = kForward;
      const Object* panel = typist->object().parent();
      const std::initializer_list<TextRenderer*> texts = {typist->TitleTextLabel.get(),
                                                          typist->TutorialTextLabel.get()};
      const Sighting sighting{Pilot::Eye(), stop,
                              std::max(ViewAlong(Pilot::Eye(), heading).Beyond(texts, panel),
                                       ViewAlong(stop, heading).Beyond(texts, panel))};
      seen[name] = sighting;
      Sighting& kept = seen[name];
      if (const auto* volume = typist->object().parent()->parent()->GetComponent<BoxCollider>()) {
        // Straight on, and on either side of that way, where the floor reaches.
        const Vec3 aside = Normalized(Cross(kUp, heading)) * kAcross;
        for (const Vec3& start : {stop, stop + aside, stop - aside}) {
          if (start != stop &&
              Physics::Raycast({stop, start - stop}, kAcross, kSolid, Triggers::kIgnore)) {
            continue;
          }
          WalkThrough(volume->bounds(), start, heading, texts, panel, kept);
        }
      }
      if (kept.overflow > 0) ShowAlong(stop, heading, "lesson_" + name);
      if (kept.worstFurtherIn > 0) ShowAlong(kept.worstPlace, heading, "lesson_in_" + name);
    }
  });
  Play(watched, ActNumbered(number));

  for (const auto& [name, sighting] : seen) {
    fmt::print(
        "act {} {:14} from ({:.1f}, {:.1f}, {:.1f}) to ({:.1f}, {:.1f}): {:+.2f}; further in, at "
        "({:.1f}, {:.1f}, {:.1f}): {:+.2f}\n",
        number, name, sighting.eye.x, sighting.eye.y, sighting.eye.z, sighting.stop.x,
        sighting.stop.z, sighting.overflow, sighting.worstPlace.x, sighting.worstPlace.y,
        sighting.worstPlace.z, sighting.worstFurtherIn);
    EXPECT_LE(sighting.overflow, 0) << name << " is cut by the edge of the view";
    if (std::ranges::find(kReadOnlyWhereTheyStart, name) == std::end(kReadOnlyWhereTheyStart)) {
      EXPECT_LE(sighting.worstFurtherIn, 0)
          << name << " is cut by the edge of the view further in, even with a small turn";
    }
  }
  for (const auto& [name, waiting] : lessons) {
    if (waiting) {
      EXPECT_TRUE(seen.contains(name)) << name << " never typed";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Act, LessonPanels, testing::Range(1, kActs + 1),
                         testing::PrintToStringParamName());

/// How a player comes into an act.
enum class Way { kByScene, kFromTheActBefore };

struct Arrival {
  int act;
  Way way;
};

std::string PrintArrival(const testing::TestParamInfo<Arrival>& info) {
  return fmt::format("Act{}{}", info.param.act,
                     info.param.way == Way::kByScene ? "ByScene" : "FromTheActBefore");
}

/// The act's first scene, and its title's message, by act.
constexpr const char* kFirstScenes[] = {"WAD_ACT1_050", "WAD_ACT2_000", "WAD_ACT3_000",
                                        "WAD_ACT4_000", "WAD_ACT5_000"};
constexpr const char* kTitles[] = {"Opening/Title", "Title/Message", "Title/Message",
                                   "Opening/Title", "Opening/Title"};
/// From the start of the act's load, at the most.
constexpr float kLongestLoad = 20;
constexpr float kLongestWaitForTheTitle = 12;

class ActTitles : public ShippedGameTest, public testing::WithParamInterface<Arrival> {
 protected:
  /// Started by name, the player waits for the view; from the act before, they hold the pad
  /// forward through the exit, the load and the fade, and on.
  void Arrive() {
    const auto [act, way] = GetParam();
    walksOn = way == Way::kFromTheActBefore;
    if (way == Way::kByScene) {
      Launch();
      StartInScene(kFirstScenes[act - 1]);
    } else if (act == 1) {
      Launch();  // A first run goes straight into the game.
    } else {
      StartAct(act - 1);
      Play(pilot, ActNumbered(act - 1));
    }
  }

  /// A frame, looking ahead along the act's way on, with the pad held forward by one who walks on.
  void Frame() {
    if (PlayerController::Instance) pilot.GlanceAt(Pilot::Eye() + kForward);
    if (walksOn) headset.Touch({0, 1});
    Step();
  }

  bool walksOn = false;
};

/// Seen through its fade at this much or more, the title can be read.
constexpr float kLegible = 0.8f;
/// For this long at the least, whole and legible, by one who walks on.
constexpr float kShortestReading = 3;
/// Between the letters and what is behind them, as the web's rules for small text ask.
constexpr float kLeastContrast = 7;

float RelativeLuminance(Color color) {
  const auto linear = [](float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}

float Contrast(Color a, Color b) {
  const float lighter = std::max(RelativeLuminance(a), RelativeLuminance(b));
  const float darker = std::min(RelativeLuminance(a), RelativeLuminance(b));
  return (lighter + 0.05f) / (darker + 0.05f);
}

TEST_P(ActTitles, ShowWholeInTheViewOfAPlayerWhoArrivesAndLooksAheadLongEnoughToRead) {
  const int act = GetParam().act;
  Arrive();
  std::optional<float> overflow;
  Vec3 eye;
  float read = 0;  // Seconds whole and legible.
  const FadeMessage* fader = nullptr;
  const auto shows = [&] {
    const Object* title = Object::FindInScenes(kTitles[act - 1]);
    fader = title ? title->GetComponent<FadeMessage>() : nullptr;
    if (!fader || fader->curAlpha <= 0) return false;
    overflow = ViewNow(*fader->GUIText).Beyond({fader->GUIText.get()});
    eye = Pilot::Eye();
    return true;
  };
  const double giveUp = Time::now() + kLongestLoad + kLongestWaitForTheTitle;
  while (!shows() && Time::now() < giveUp) Frame();
  ASSERT_TRUE(overflow) << "the title never showed";
  fmt::print("act {} title from ({:.1f}, {:.1f}, {:.1f}): {:+.2f}\n", act, eye.x, eye.y, eye.z,
             *overflow);
  EXPECT_LE(*overflow, 0) << "the title is cut by the edge of the view";

  // On through its fade-out, walking on as before.
  while (fader->object().activeInHierarchy() && fader->curAlpha > 0 && Time::now() < giveUp) {
    if (fader->curAlpha >= kLegible &&
        ViewNow(*fader->GUIText).Beyond({fader->GUIText.get()}) <= 0) {
      read += frameTime;
    }
    Frame();
  }
  headset.Untouch();
  fmt::print("act {} title read for {:.1f} s, to ({:.1f}, {:.1f}, {:.1f})\n", act, read,
             Pilot::Eye().x, Pilot::Eye().y, Pilot::Eye().z);
  EXPECT_GE(read, kShortestReading) << "the title is not whole for long enough to read";

  // Readable on any sky: a plate behind all of the letters, which stand out from it.
  const ImageRenderer* plate = fader->Background.get();
  ASSERT_TRUE(plate && plate->enabled()) << "nothing stands behind the title's letters";
  TextRenderer& text = *fader->GUIText;
  const Mat4 textToPlate =
      glm::inverse(plate->object().localToWorld()) * text.object().localToWorld();
  for (const Vec2& corner : {text.layout().min, text.layout().max}) {
    const Vec2 onPlate(textToPlate * Vec4(corner, 0, 1));
    EXPECT_LE(std::abs(onPlate.x), plate->size.x / 2) << "a letter stands off the plate";
    EXPECT_LE(std::abs(onPlate.y), plate->size.y / 2) << "a letter stands off the plate";
  }
  EXPECT_GE(Contrast(text.color, plate->color), kLeastContrast);
}

INSTANTIATE_TEST_SUITE_P(Arrival, ActTitles, testing::ValuesIn([] {
                           std::vector<Arrival> all;
                           for (int act = 1; act <= kActs; ++act) {
                             for (const Way way : {Way::kByScene, Way::kFromTheActBefore}) {
                               all.push_back({act, way});
                             }
                           }
                           return all;
                         }()),
                         PrintArrival);

}  // namespace
}  // namespace lodestone::walkthrough
