// What the acts put up for the player to read, seen on the desktop's flat view: every lesson panel
// as it starts to type, and every act's title, whole and unclipped by the edge of the view.

#include <fmt/format.h>

#include <map>
#include <optional>
#include <set>

#include "engine/render/camera.h"
#include "engine/text/text_renderer.h"
#include "game/framework/start_in_scene.h"
#include "game/menus/fade_message.h"
#include "game/menus/widgets/ui_text.h"
#include "shipped_game_test.h"

namespace lodestone::walkthrough {
namespace {

/// Where the walking direction is read from: the eye's way over this long before the moment.
constexpr float kStrideTime = 0.6f;
/// Less than this, and the player was not walking in: they face as the head does.
constexpr float kLeastStride = 0.3f;

/// How far the text reaches beyond the view, in fractions of its width and height: 0 or below is
/// wholly in view.
float Overflow(const Mat4& view, std::initializer_list<TextRenderer*> texts) {
  float worst = -1;
  for (TextRenderer* text : texts) {
    if (!text) continue;
    const TextLayout& layout = text->layout();
    if (layout.glyphs.empty()) continue;
    const Mat4 toWorld = text->object().localToWorld();
    for (const Vec2& corner : {layout.min, layout.max, Vec2(layout.min.x, layout.max.y),
                               Vec2(layout.max.x, layout.min.y)}) {
      const Vec4 clip = view * toWorld * Vec4(corner, 0, 1);
      if (clip.w <= 0) return kInfinity;  // Behind the eye.
      worst = std::max({worst, std::abs(clip.x / clip.w) - 1, std::abs(clip.y / clip.w) - 1});
    }
  }
  return worst;
}

/// The desktop's view from the eye, level along `heading`.
Mat4 ViewAlong(Vec3 eye, Vec3 heading) {
  const Camera& camera = *Camera::main();
  const Quat back = Inverse(LookRotation(ProjectOnPlane(heading, kUp)));
  return camera.Projection(Camera::kScreenSize.x / Camera::kScreenSize.y) *
         Compose(back * -eye, back, kOne);
}

/// The desktop's view as it is now.
Mat4 ViewNow() {
  const Camera& camera = *Camera::main();
  return camera.Projection(Camera::kScreenSize.x / Camera::kScreenSize.y) * camera.worldToCamera();
}

struct Sighting {
  Vec3 eye;
  float overflow;
};

/// How often the lessons of the loaded scenes are counted.
constexpr size_t kFramesBetweenCounts = 30;

/// The name of the object that holds the lesson which this types.
std::string LessonOf(const UI_Text& typist) {
  const Object* panel = typist.object().parent();
  return panel && panel->parent() ? panel->parent()->name() : std::string();
}

void CountLessons(int act, std::set<std::string>& lessons) {
  for (const std::string& name : Scenes::Get().buildList()) {
    const Scene* scene =
        name.starts_with(fmt::format("WAD_ACT{}", act)) ? Scenes::Get().Find(name) : nullptr;
    if (!scene) continue;
    for (Object* top : scene->roots()) {
      for (UI_Text* typist : top->GetComponentsInChildren<UI_Text>(Search::kAll)) {
        if (const std::string lesson = LessonOf(*typist); !lesson.empty()) lessons.insert(lesson);
      }
    }
  }
}

/// Every lesson of an act, as the walkthrough meets it.
class LessonPanels : public ShippedGameTest, public testing::WithParamInterface<int> {};

TEST_P(LessonPanels, AreWholeInTheViewOfAPlayerWhoWalksInWhenTheyStartToType) {
  const int number = GetParam();
  StartAct(number);
  std::vector<Vec3> track;  // Of the eye, one for each frame.
  std::map<std::string, Sighting> seen;
  std::set<std::string> lessons;  // Every lesson of the act's scenes, shown or not.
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
      if (Length(heading) < kLeastStride) heading = player().LookAtTransform->forward();
      seen[name] = {Pilot::Eye(),
                    Overflow(ViewAlong(Pilot::Eye(), heading),
                             {typist->TitleTextLabel.get(), typist->TutorialTextLabel.get()})};
    }
  });
  Play(watched, ActNumbered(number));

  for (const auto& [name, sighting] : seen) {
    fmt::print("act {} {:14} from ({:.1f}, {:.1f}, {:.1f}): {:+.2f}\n", number, name,
               sighting.eye.x, sighting.eye.y, sighting.eye.z, sighting.overflow);
    EXPECT_LE(sighting.overflow, 0) << name << " is cut by the edge of the view";
  }
  for (const std::string& name : lessons)
    EXPECT_TRUE(seen.contains(name)) << name << " never typed";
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

TEST_P(ActTitles, ShowWholeInTheViewOfAPlayerWhoArrivesAndLooksAhead) {
  const int act = GetParam().act;
  Arrive();
  std::optional<float> overflow;
  Vec3 eye;
  const auto shows = [&] {
    const Object* title = Object::FindInScenes(kTitles[act - 1]);
    const FadeMessage* fader = title ? title->GetComponent<FadeMessage>() : nullptr;
    if (!fader || fader->curAlpha <= 0) return false;
    overflow = Overflow(ViewNow(), {fader->GUIText.get()});
    eye = Pilot::Eye();
    return true;
  };
  const double giveUp = Time::now() + kLongestLoad + kLongestWaitForTheTitle;
  while (!shows() && Time::now() < giveUp) Frame();
  headset.Untouch();
  ASSERT_TRUE(overflow) << "the title never showed";
  fmt::print("act {} title from ({:.1f}, {:.1f}, {:.1f}): {:+.2f}\n", act, eye.x, eye.y, eye.z,
             *overflow);
  EXPECT_LE(*overflow, 0) << "the title is cut by the edge of the view";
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
