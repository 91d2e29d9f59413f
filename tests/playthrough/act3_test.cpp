// Act 3 as a new player meets it: what a gathering throw shows, how long a lesson's pages stay, and
// whether the lever's door waits for someone who walks there from beside it.

#include <fmt/format.h>

#include "desktop/simulator.h"
#include "engine/particles/particle_renderer.h"
#include "engine/render/material.h"
#include "engine/text/localisation.h"
#include "engine/text/text_renderer.h"
#include "game/artifact/orbs/orb_follow_path.h"
#include "game/world/lever/slide_lever.h"
#include "shipped_game_test.h"
#include "support/pilot_desktop.h"
#include "support/screenshot.h"
#include "walkthrough/throwing.h"

namespace lodestone::walkthrough {
namespace {

// The act's legs, by their place in `Act3()`.
constexpr size_t kBlockerLeg = 3, kLeverLeg = 4, kEngineLeg = 6;

/// Where a player stands to throw at the three clusters of orbs, on entering their hall.
constexpr Vec3 kOrbThrowingSpot{0, 0, 105};
/// The share of the view that a stream must cover to be seen.
constexpr float kSeenStream = 0.003f;
/// Within this angle of the middle of the view, a panel is read without turning.
constexpr float kReadableAngle = 35;
/// Within this angle of the middle of the view, a thing is in sight on the desktop's screen.
constexpr float kSeenAngle = 30;
/// Where the lever's lesson has a player stand to read it.
constexpr Vec3 kLeverLessonSpot{0, 0, 63};
/// The lever's door: its leaves, the player's width, and how far past it a player is through.
constexpr float kLeafWidth = 1.5f;
constexpr float kPlayerWidth = 1;
constexpr float kPast = 0.8f;
constexpr float kDoorMiddle = 1.8f;

class ActThree : public ShippedGameTest {
 protected:
  /// From the menu to the start of that leg, with the artifact in hand.
  void Reach(size_t leg) {
    StartAct(3);
    Play(pilot, Act3(), 0, leg);
    AwaitStart(pilot, Act3().at(leg));
    TakeArtifactBack(pilot);
  }

  /// The emitters of the artifact's streams, not those of the battery.
  static std::vector<Renderer*> ArtifactStreams() {
    std::vector<Renderer*> renderers;
    for (OrbFollowPath* path : Object::FindAllComponents<OrbFollowPath>()) {
      if (path->object().IsWithin(Seen("Battery"))) continue;
      if (auto* renderer = path->GetComponent<ParticleRenderer>()) renderers.push_back(renderer);
    }
    return renderers;
  }

  /// The share of the view that the artifact's streams cover, in one frame.
  static float StreamShare() {
    const std::vector<Renderer*> streams = ArtifactStreams();
    const Picture with = Screenshot();
    for (Renderer* stream : streams) stream->SetEnabled(false);
    const Picture without = Screenshot();
    for (Renderer* stream : streams) stream->SetEnabled(true);
    return with.Difference(without);
  }

  /// How wide the lever's door stands open.
  static float DoorGap() {
    return Where("SliderDoor/RightLeaf").x - Where("SliderDoor/LeftLeaf").x - kLeafWidth;
  }

  static float DegreesOffView(Vec3 point) {
    const Object& head = *PlayerController::Instance->LookAtTransform;
    return Angle(head.forward(), point - head.position());
  }
};

TEST_F(ActThree, AGatheringThrowShowsItsStreamAndTheBatteryItsMeterWhereThePlayerStands) {
  Reach(kEngineLeg);
  Follow(pilot, {kOrbThrowingSpot});
  // What the orbs are for, and the plate, are told here and not only by the battery.
  pilot.LookAt(Where("HighOrbs"));
  const Object& lesson = Seen("BatteryLesson/Panel");
  EXPECT_LT(DegreesOffView(lesson.position()), kReadableAngle);

  for (const char* cluster : {"NearOrbs", "HighOrbs", "FarOrbs"}) {
    SCOPED_TRACE(cluster);
    const int before = PlayerController::Instance->OrbCount;
    TakeArtifactBack(pilot);
    pilot.ThrowAt(Where(cluster));
    Require(pilot.WaitUntil([&] { return PlayerController::Instance->OrbCount > before; }, 3));
    // The artifact is back in the hand long before: the stream is all that shows the gathering.
    for (const float after : {0.8f, 1.6f, 2.4f}) {
      pilot.Wait(0.8f);
      EXPECT_GT(StreamShare(), kSeenStream) << after << " s after the hit";
    }
  }

  // From the plate, the meter fills in view of a player who has just thrown into the well.
  TakeArtifactBack(pilot);
  Follow(pilot, {Where("BatteryPlate")});
  const Object& bar = Seen("Battery/Bar");
  const Vec3 lowOnTheBar = bar.TransformPoint({0, -0.3f, 0});
  // The bar's lowest fifth, which the first orbs light. The marks between its cells are dark.
  const auto lit = [&] {
    const Picture picture = Screenshot();
    float brightest = 0;
    for (float y = -0.48f; y < -0.3f; y += 0.02f) {
      const Color seen = picture.AtWorld(bar.TransformPoint({0, y, 0}));
      brightest = std::max(brightest, seen.r + seen.g + seen.b);
    }
    return brightest > 1.5f;
  };
  pilot.LookAt(Where("Battery/Well"));
  EXPECT_FALSE(lit());
  pilot.ThrowAt(Where("Battery/Well"));
  Require(pilot.WaitUntil(
      [&] {
        return bar.GetComponent<Renderer>()->material()->GetFloat("_PowerIndicatorAmount") > 0.5f;
      },
      8));
  EXPECT_LT(DegreesOffView(lowOnTheBar), kReadableAngle);
  EXPECT_TRUE(lit());
  Screenshot("act3_battery_filling");
}

/// A lesson's pages, as a reader who stands in its volume sees them.
struct Page {
  std::string text;
  double typed;      ///< When the last character came.
  double gone = -1;  ///< When another page took its place, or -1.
};

class LessonReader {
 public:
  explicit LessonReader(std::string lesson) : lesson_(std::move(lesson)) {}

  void Look() {
    const Object* panel = Object::FindInScenes(lesson_ + "/Panel");
    if (!panel || !panel->activeInHierarchy()) {
      if (!pages.empty() && !hidden_) ++hides;
      hidden_ = true;
      return;
    }
    hidden_ = false;
    const auto& label = *panel->Find("Message")->GetComponent<TextRenderer>();
    const bool whole = label.visibleCharacters >= static_cast<int>(label.text().size());
    if (!pages.empty() && pages.back().gone < 0 && pages.back().text != label.text()) {
      pages.back().gone = Time::now();
    }
    if (whole && (pages.empty() || pages.back().gone >= 0)) {
      pages.push_back({label.text(), Time::now()});
    }
  }

  std::vector<Page> pages;
  /// How often the panel went away once a page had been typed on it.
  int hides = 0;

 private:
  bool hidden_ = true;
  std::string lesson_;
};

TEST_F(ActThree, EachPageOfALessonStaysUntilReadAndTheFirstStepComesBack) {
  constexpr float kStand = 24;
  constexpr float kReadingTime = 4;
  struct Stand {
    const char* lesson;
    size_t leg;
    Vec3 spot;
    /// Where the lesson sends the player, if they would walk there to do what it says.
    std::optional<Vec3> next;
  };
  StartAct(3);
  for (const Stand& stand : {Stand{"StoneLesson", 0, {0, 0, 3}},
                             Stand{"BlockerLesson", kBlockerLeg, {-3, 0, 49}, Vec3{-1, 0, 53}}}) {
    SCOPED_TRACE(stand.lesson);
    AwaitStart(pilot, Act3().at(stand.leg));
    LessonReader reader(stand.lesson);
    Pilot reading(headset, [&] {
      Step();
      reader.Look();
    });
    Follow(reading, {stand.spot});
    const std::string panel = std::string(stand.lesson) + "/Panel";
    reading.LookAt(Where(panel));
    reading.Wait(kStand);
    ASSERT_FALSE(reader.pages.empty());
    for (const Page& page : reader.pages) {
      if (page.gone < 0) continue;
      EXPECT_GE(page.gone - page.typed, kReadingTime) << page.text;
    }
    // The first page says what to do first: it stays on the panel, or comes back to it, and is not
    // left behind by a later page.
    const std::string& first = reader.pages.front().text;
    const bool shownLately = std::ranges::any_of(reader.pages, [&](const Page& page) {
      return page.text == first && (page.gone < 0 || page.gone > Time::now() - kStand / 2);
    });
    EXPECT_TRUE(shownLately) << "the panel was left at \"" << reader.pages.back().text << "\"";
    if (stand.next) {
      Follow(reading, {*stand.next});
      reading.LookAt(Object::FindInScenes(panel, Search::kAll)->position());
      Follow(reading, {stand.spot});
    }
    EXPECT_EQ(reader.hides, 0) << "the lesson starts again as the player walks to do what it says";
    Play(pilot, Act3(), stand.leg, kBlockerLeg);
  }
}

/// Pulls the lever with the desktop's keys and mouse, then dawdles and walks to its door as a
/// person does, at 30 frames a second.
TEST_F(ActThree, TheLeversDoorWaitsForAPlayerWhoWalksThereFromBesideIt) {
  constexpr float kFrame = 1.0f / 30;
  constexpr float kKeyHeldTooLong = 1;
  constexpr float kLookingAround = 5;
  Reach(kLeverLeg);
  Follow(pilot, {{0, 0, 63}});

  frameTime = kFrame;
  Simulator desktop;
  desktop.keysSteer = PlayerController::PadSteersAHold;
  Pilot person(headset, [&] {
    headset.input = desktop.Sample(kFrame);
    desktop.input.mouseDelta = {};
    Step();
  });
  const auto key = [&](char letter, bool down) {
    desktop.input.keys[static_cast<size_t>(Key{static_cast<unsigned char>(letter)})] = down;
  };
  constexpr float kDegreesPerPixel = Simulator::kDegreesPerPixel;
  float yaw = 0;  // The desktop's own, which starts along the room's forward axis.
  const auto lookAt = [&](Vec3 point) {
    const Vec3 to = point - Pilot::Eye();
    const float wanted = std::atan2(to.x, to.z) * kRadToDeg;
    const float pitch = std::atan2(to.y, std::hypot(to.x, to.z)) * kRadToDeg;
    desktop.input.mouseDelta = Vec2(wanted - yaw, 0) / kDegreesPerPixel;
    yaw = wanted;
    return pitch;
  };
  person.Wait(0.5f);
  const float pitch = lookAt(Where("SlideLever/Handle"));
  desktop.input.mouseDelta.y = pitch / kDegreesPerPixel;
  person.Wait(0.8f);
  desktop.input.mouseButtons.set(0);
  person.Wait(0.1f);
  desktop.input.mouseButtons.reset();
  person.Wait(1);

  const auto& lever = Seen<SlideLever>("SlideLever");
  Require(lever.isBeingTkd);
  key('D', true);
  Require(person.WaitUntil([&] { return lever.curSlideProgress >= 1; }, 10));
  const double atEnd = Time::now();
  person.Wait(kKeyHeldTooLong);
  key('D', false);
  person.Wait(kLookingAround);
  desktop.input.mouseDelta.y = -pitch / kDegreesPerPixel;

  const auto walkTo = [&](Vec3 goal) {
    key('W', true);
    while (Length(Vec2(goal.x - Pilot::Feet().x, goal.z - Pilot::Feet().z)) > 0.6f) {
      Require(Time::now() < atEnd + 30);
      lookAt(goal);
      person.Wait(0.1f);
    }
    key('W', false);
  };
  // Round the lever's bed, and straight on through the doorway.
  walkTo({Pilot::Feet().x < 0 ? -3.6f : 3.6f, 0, 66.5f});
  walkTo({Pilot::Feet().x < 0 ? -3.6f : 3.6f, 0, 69.5f});
  walkTo({0, 0, 78.5f});
  EXPECT_GE(lever.curSlideProgress, 1) << "the lever slid back before the player came";
  walkTo({0, 0, 82});
}

/// A new player slides the lever from where its lesson stands them, with the key held until it
/// locks, turns to the door after a person's slow reaction and walks there round the lever's bed.
/// The door is still open wide enough for them some seconds after they are through. So it is for
/// one who lingers the first time, sees the lever come home, and slides it again.
TEST_F(ActThree, TheLeverSlidFromItsLessonLeavesTimeToWalkThroughItsDoor) {
  constexpr float kReaction = 1.5f;
  constexpr float kLeastSpare = 5;
  struct Trial {
    uint64_t seed;
    int fps;
    bool secondGo;
  };
  const Trial trials[] = {{1, 20, false}, {2, 30, false}, {3, 45, false}, {4, 60, false},
                          {5, 20, true},  {6, 30, true},  {7, 60, true}};
  for (const Trial& trial : trials) {
    SCOPED_TRACE(testing::Message() << "seed " << trial.seed << " at " << trial.fps << " fps"
                                    << (trial.secondGo ? ", second go" : ""));
    frameTime = 1.0f / 30;
    Reach(kLeverLeg);
    Follow(pilot, {kLeverLessonSpot});
    frameTime = 1.0f / static_cast<float>(trial.fps);
    DesktopPilot person(
        headset, [this] { Step(); }, frameTime, trial.seed);
    const auto& lever = Seen<SlideLever>("SlideLever");
    const float doorway = Where("SliderDoor").z;
    const auto slide = [&] {
      Require(person.Grab(Where("SlideLever/Handle")));
      Require(person.WalkUntilAndReact(
          {1, 0}, [&] { return lever.sliderCompleted; }, kReaction));
    };
    slide();
    if (trial.secondGo) {
      Require(person.AwaitCue([&] { return lever.curSlideProgress <= 0.01f; }, 40));
      slide();
    }
    EXPECT_LT(DegreesOffView(Where("SliderDoor") + Vec3(0, kDoorMiddle, 0)), kSeenAngle)
        << "the door is out of sight of the lever";

    double through = -1;
    person.afterFrame = [&] {
      if (through < 0 && Pilot::Feet().z > doorway + kPast) through = Time::now();
    };
    const float side = Pilot::Feet().x < 0 ? -3.6f : 3.6f;
    Follow(person, {{side, 0, 66.5f}, {side, 0, 69.5f}, {0, 0, doorway - 2}, {0, 0, doorway + 3}});
    Require(person.WaitUntil([] { return DoorGap() < kPlayerWidth; }, 60));
    EXPECT_GE(through, 0) << "the door shut before the player came";
    const double spare = Time::now() - through;
    EXPECT_GE(spare, kLeastSpare);
    EraseData();
    Restart();
  }
}

// A player who stops in the lever's doorway, as the next lesson starts there, and waits while the
// lever slides home, stays where they stood; once they walk on, the door shuts behind them.
TEST_F(ActThree, TheLeversDoorNeverCarriesAPlayerInItsDoorwayBack) {
  Reach(kLeverLeg);
  const float doorway = Where("SliderDoor").z;
  const auto& lever = Seen<SlideLever>("SlideLever");
  for (const float into : {-0.5f, -0.3f, -0.1f, 0.0f, 0.1f, 0.3f, 0.5f}) {
    SCOPED_TRACE(into);
    TakeArtifactBack(pilot);
    Follow(pilot, {kLeverLessonSpot});
    Require(pilot.Grab(Where("SlideLever/Handle")));
    for (int strokes = 0; !lever.sliderCompleted; ++strokes) {
      Require(strokes < 100);
      pilot.Walk({1, 0}, 0.1f);
    }
    pilot.Wait(0.5f);
    Follow(pilot, {{-3.8f, 0, 68}, {0, 0, 76}, {0, 0, doorway + into}});
    const float stood = Pilot::Feet().z;
    Require(pilot.WaitUntil([&] { return lever.curSlideProgress <= 0.01f; }, 30));
    pilot.Wait(1);
    EXPECT_GE(Pilot::Feet().z, stood - 0.05f) << "carried back to the lever's side";
    Follow(pilot, {{0, 0, 76}});
    EXPECT_LT(DoorGap(), kPlayerWidth) << "the door stayed open once the player left it";
    Follow(pilot, {{-3.8f, 0, 70}, {-3.8f, 0, 66}});
  }
}

// The heavy stone's lesson, as typed on its panel for one who walks into the hall: it says that
// standing on the plate is what opens the shield, and that the stone counts once the ring under it
// turns cyan, in letters the panel did not have to shrink far to fit.
TEST_F(ActThree, TheHeavyStonesLessonSaysWhatOpensTheShieldAndWhenTheRingCounts) {
  constexpr size_t kShieldLeg = 1;
  Reach(kShieldLeg);
  Follow(pilot, {{0, 0, 22}});
  pilot.LookAt(Where("WedgeLesson/Panel"));
  const auto typed = [] {
    const Object* panel = Object::FindInScenes("WedgeLesson/Panel");
    if (!panel || !panel->activeInHierarchy()) return false;
    const auto& label = *panel->Find("Message")->GetComponent<TextRenderer>();
    return !label.text().empty() &&
           label.visibleCharacters >= static_cast<int>(label.text().size());
  };
  Require(pilot.WaitUntil(typed, 15));
  Screenshot("act3_heavy_stone_lesson");
  auto& label = *Seen("WedgeLesson/Panel").Find("Message")->GetComponent<TextRenderer>();
  const std::string text = label.text();
  EXPECT_THAT(text, testing::HasSubstr("plate"));
  EXPECT_THAT(text, testing::HasSubstr("opens the shield"));
  EXPECT_THAT(text, testing::HasSubstr("cyan"));
  // Every language's page, laid out on the same panel.
  const std::string shown = Localisation::Get().language();
  for (const char* language :
       {"de", "en-gb", "en-us", "es", "es-mx", "fr", "fr-ca", "hi", "it", "ja", "ko", "ru", "zh"}) {
    Localisation::Get().SetLanguage(language);
    const std::string page(Localisation::Get().Translate("ACT3/WEDGE"));
    ASSERT_FALSE(page.empty()) << language;
    TextLayout layout;
    layout.Set(page, *label.font(), label.format);
    EXPECT_GE(layout.size, 0.8f * label.format.size) << language << ": " << page;
  }
  Localisation::Get().SetLanguage(shown);
}

// Walking with W beside the lever's bed, or round its ends, with the view held up to 10 degrees off
// the way, at the desktop's frame rates: brushing the bed or its end blocks, the player slides on
// along them and is never caught on a corner.
TEST_F(ActThree, APlayerWalkingAlongOrRoundTheLeversBedNeverCatchesOnIt) {
  constexpr float kWalk = 2.5f;
  constexpr float kWindow = 0.4f;
  /// Sliding along a face met 10 degrees off keeps nearly all of the pace; a corner caught in
  /// passing halves it.
  constexpr float kLeastPace = 0.7f;
  struct Way {
    const char* name;
    Vec3 from;
    float heading;  ///< Degrees from the room's forward axis, to the right.
  };
  // The bed runs along x from -2.8 to 2.8, its near face at z 67.45 and its far face at 68.55;
  // the ways graze it, or pass a little wide and drift onto it.
  const Way ways[] = {
      {"along the near side", {-4.6f, 0, 66.95f}, 90},
      {"along the near side, wide", {-4.6f, 0, 66.7f}, 90},
      {"along the near side, back", {4.6f, 0, 66.95f}, -90},
      {"along the near side, back wide", {4.6f, 0, 66.7f}, -90},
      {"along the far side", {-4.6f, 0, 69.05f}, 90},
      {"along the far side, wide", {-4.6f, 0, 69.3f}, 90},
      {"along the far side, back", {4.6f, 0, 69.05f}, -90},
      {"along the far side, back wide", {4.6f, 0, 69.3f}, -90},
      {"round the home end", {-3.6f, 0, 65.8f}, 0},
      {"round the far end", {3.6f, 0, 65.8f}, 0},
      {"round the home end, back", {-3.6f, 0, 70.2f}, 180},
      {"round the far end, back", {3.6f, 0, 70.2f}, 180},
  };
  Reach(kLeverLeg);
  std::string table;
  for (const int fps : {20, 30, 60}) {
    frameTime = 1.0f / static_cast<float>(fps);
    DesktopPilot person(
        headset, [this] { Step(); }, frameTime, static_cast<uint64_t>(fps));
    for (const Way& way : ways) {
      for (const float off : {-10.f, -5.f, 0.f, 5.f, 10.f}) {
        SCOPED_TRACE(testing::Message()
                     << way.name << ", " << off << " degrees off at " << fps << " fps");
        person.LetGoOfEverything();
        player().Warp(kZero);
        player().PlayerRigTransform->SetPosition(way.from + kUp);
        player().SignalWarped();
        Require(person.WaitUntil([] { return StandsReady(); }, 5));
        const float yaw = (way.heading + off) * kDegToRad;
        person.LookAt(Pilot::Eye() + Vec3(std::sin(yaw), 0, std::cos(yaw)) * 10.f);
        std::vector<Vec3> trail;
        person.afterFrame = [&] { trail.push_back(Pilot::Feet()); };
        person.Walk({0, 1}, kWalk);
        person.afterFrame = nullptr;
        // From the first stride at full pace to the end of the walk, as a share of the full pace.
        const size_t window = static_cast<size_t>(kWindow / frameTime);
        float least = 1e9f, most = 0;
        for (size_t i = window * 2; i + window < trail.size(); ++i) {
          const Vec3 a = trail[i], b = trail[i + window];
          const float stride = Length(Vec2(b.x - a.x, b.z - a.z));
          least = std::min(least, stride);
          most = std::max(most, stride);
        }
        ASSERT_GT(most, 1) << "never walked at full pace";
        table += fmt::format("{:32} {:4.0f} {:3} fps least pace {:.2f}\n", way.name, off, fps,
                             least / most);
        EXPECT_GE(least / most, kLeastPace);
      }
    }
  }
  std::cout << table;
}

}  // namespace
}  // namespace lodestone::walkthrough
