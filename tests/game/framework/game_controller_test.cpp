/*
 * Runs whole games, with simulated devices, to check the services that sit around play: stored
 * options, platform choice, fades, analytics, timers, triggers and the helmet's iris. The tests
 * set devices or preferences first, then boot or load a scene, since much of this state is read at
 * that point. Most of them reach the game through its global instances, which exist once a game is
 * running. Time moves on only when a test steps, runs or walks, so the durations in the checks are
 * game time.
 */
#include "game/framework/game_controller.h"

#include <gmock/gmock.h>

#include <fstream>

#include "engine/animation/animator.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "game/framework/analytics.h"
#include "game/framework/iris.h"
#include "game/framework/timer.h"
#include "game/framework/trigger_scene_event.h"
#include "support/game_test.h"

namespace lodestone {
namespace {

using enum fade::FadeColors;
using testing::ElementsAre;

// The helpers look the instances up on each call, so they stay right after a restart. They
// dereference without a check and need a running game.
class Framework : public GameTest {
 protected:
  static GameController& game() { return *GameController::Instance; }
  static float Alpha() { return fade::Instance->Alpha(); }

  /// Ends the run, so that every event is written.
  std::vector<std::string> AnalyticsLines() {
    // Nothing of the game may be used after this, so a test has to call it last. A missing log
    // gives an empty list.
    Shutdown();
    std::vector<std::string> lines;
    std::ifstream file(dataDirectory / "analytics.jsonl");
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(Framework, OptionsComeFromThePreferences) {
  BootGame();
  // With nothing stored, the helmet mode is 2 and the reticle is off.
  EXPECT_EQ(game().LocalOptions.HelmetMode, 2);
  EXPECT_FALSE(game().LocalOptions.ReticleEnabled);
  // Modes 0 and 1 are taken as stored, while values outside the known ones, here 3 and -1, give 2.
  // For the reticle, 5 counts as on.
  for (const auto& [stored, mode] : {std::pair{0, 0}, {1, 1}, {3, 2}, {-1, 2}}) {
    // Stored before the restart because the options are read while the game boots.
    Devices::Get().preferences.SetInt("HelmetOn", stored);
    Devices::Get().preferences.SetInt("ReticleOn", 5);
    Restart();
    BootGame();
    EXPECT_EQ(game().LocalOptions.HelmetMode, mode) << stored;
    EXPECT_TRUE(game().LocalOptions.ReticleEnabled);
  }
}

TEST_F(Framework, ASecondPersistentTreeVanishesAtOnce) {
  BootGame();
  const Handle<GameController> first = game();
  LoadScene("objects: [{template: templates/framework/persistent.yaml}]");
  // The check comes straight after loading, with no step between: the second tree must not live
  // for even one frame, and the first controller stays the instance.
  EXPECT_TRUE(Scenes::Get().Find("Test")->roots().empty());
  EXPECT_EQ(GameController::Instance, first);
}

TEST_F(Framework, TheConfigurationFollowsTheHeadsetAndThePhone) {
  using enum PlatformDevices;
  // Null entries are passed over. The headset decides before the phone does: the same model gets
  // 0.7 on one headset and 1 on the other. With no configuration for the headset, the platform is
  // kInvalid and the scale 0.5.
  const struct {
    HeadsetType headset;
    const char* model;
    const char* configurations;
    PlatformDevices chosen;
    float renderScale;
  } kCases[] = {
      {HeadsetType::kGearVR, "samsung SM-G950F", "[null, platforms/gear_vr.yaml]", kGearVR, 1},
      {HeadsetType::kGearVR, "samsung SM-G935F", "[platforms/gear_vr.yaml]", kGearVR, 0.7f},
      {HeadsetType::kGearVR, "SCV33", "[platforms/gear_vr.yaml, platforms/oculus_go.yaml]", kGearVR,
       1},
      {HeadsetType::kOculusGo, "samsung SM-G935F", "[null, null, platforms/oculus_go.yaml]",
       kOculusGo, 1},
      {HeadsetType::kOculusGo, "", "[platforms/gear_vr.yaml]", kInvalid, 0.5f},
  };
  for (const auto& each : kCases) {
    SCOPED_TRACE(each.configurations);
    // Clears what the last case left behind, or the list of sustained requests would hold more
    // than the single one expected.
    headset = {};
    headset.headsetType = each.headset;
    headset.model = each.model;
    Restart();
    // The pointer difference is the row's index, so the scenes are named Case0 to Case4.
    LoadScene(fmt::format(
                  "objects: [{{name: Game, components: [GameController: {{Configurations: {}}}]}}]",
                  each.configurations),
              fmt::format("Case{}", &each - kCases));
    EXPECT_EQ(game().CurrentPlatformConfig(), each.chosen);
    EXPECT_EQ(Graphics::Get().settings.renderScale, each.renderScale);
    // Compares two truths, so foveation must be high on the one headset and not high on the other,
    // even in the last case, where no configuration fits.
    EXPECT_EQ(headset.foveation == Foveation::kHigh, each.headset == HeadsetType::kOculusGo);
    EXPECT_THAT(headset.sustainedRequests, ElementsAre(true));
  }
}

TEST_F(Framework, AFadeOutWaitsForTheFadeInAndRedIsDrawnBlack) {
  StartLevel();
  game().FadeIn(kBlack);
  EXPECT_TRUE(game().IsFadedIn()) << "nothing to fade in from";
  // Jumps to full cover with no time passing, which gives the next fade something to fade in from.
  game().PopToFaded();
  EXPECT_EQ(Alpha(), 1);
  EXPECT_TRUE(game().FadeSphere->activeSelf());

  game().FadeIn(kWhite);
  Run(0.3f);
  // The fade is eased: 0.2 is gone after 0.3, and at that pace the other 0.8 would need 1.2, yet
  // it is gone within 0.76 below.
  EXPECT_NEAR(Alpha(), 0.8f, 0.05f);
  EXPECT_EQ(fade::Instance->fadeMat->color(), Color::White().WithAlpha(Alpha()));
  // Asked for midway, this must not turn the running fade round: the alpha first has to reach
  // exactly 0.
  game().FadeOut(kRed);
  EXPECT_TRUE(RunUntil([] { return Alpha() == 0; }, 0.76f));
  // This wait is meant to run out, and it uses up its 0.48. With the 0.1 of the next line, the
  // fade out must end between 0.48 and 0.58 after the fade in.
  EXPECT_FALSE(RunUntil([] { return game().IsFaded(); }, 0.48f));
  EXPECT_TRUE(RunUntil([] { return game().IsFaded(); }, 0.1f));
  EXPECT_EQ(fade::Instance->fadeMat->color(), Color::Black());
}

TEST_F(Framework, FadesOfNoLengthOrThatOverlapEndAtTheirEndValue) {
  StartLevel();
  // A fade of length 0 still has to finish, and at exactly 1.
  game().FadeOut(0, kBlack);
  ASSERT_TRUE(RunUntil([] { return game().IsFaded(); }, 0.06f));
  EXPECT_EQ(Alpha(), 1);

  game().FadeIn(kBlack);
  Run(0.2f);
  // Started on the fade itself and not through the controller, so that two fades really run at the
  // same time.
  player().StartRoutine(fade::Instance->FadeIn(0.5f, kBlack));
  ASSERT_TRUE(RunUntil([] { return game().IsFadedIn(); }));
  // Outlasts the second fade's 0.5, which must not bring back the alpha or the sphere once the
  // first has ended.
  Run(1);
  EXPECT_EQ(Alpha(), 0);
  EXPECT_FALSE(game().FadeSphere->activeSelf());
}

TEST_F(Framework, AnalyticsReportTheInstallLevelsAndDeaths) {
  BootGame();
  // The game boots twice over the same data, but the log expected below holds a single install
  // event.
  Restart();
  StartLevel(R"(
    - {template: templates/framework/checkpoint.yaml, name: Gate}
    - name: Tracker
      components:
        - qvAnalyticsTracker:
            UseCustomEvent: true
            CustomEvent: {EventName: Bell, EventData: [{Key: Tone, Value: low}]}
  )");
  // A level completed without a start gets no level_time line.
  qvAnalyticsManager::OnLevelCompleted("Untimed");
  qvAnalyticsManager::OnLevelStarted("Act 1");
  // These 90 steps make up the reported time of 1.5, so one step is a sixtieth.
  Step(90);
  qvAnalyticsManager::OnLevelCompleted("Act 1");
  Get<qvAnalyticsTracker>("Tracker").TriggerEvent();
  // The second call adds no line: the tracker reports once.
  Get<qvAnalyticsTracker>("Tracker").TriggerEvent();
  // No "Forged" line is expected, since the event brings a "Build ID" of its own, a field the log
  // adds to each event.
  qvAnalyticsManager::OnTriggerCustomEvent("Forged", {{"Build ID", "mine"}});
  // Sets the checkpoint that the death reports, so it has to come before Die, as does the new
  // position. The 1.26 is written as 1.3.
  Find("Gate").SendMessage("Save", true);
  player().object().SetPosition({1.26f, 2, -3});
  player().Die();
  qvAnalyticsManager::Instance->AnalyticsEnabled = false;
  qvAnalyticsManager::OnLevelStarted("Unreported");

  const auto event = [](std::string_view fields) {
    return fmt::format(R"({{"event":{},"Build ID":"Oculus_vtest"}})", fields);
  };
  EXPECT_THAT(
      AnalyticsLines(),
      ElementsAre(event(R"("Unique Installs")"),
                  event(R"("level_complete","level_name":"Untimed")"),
                  event(R"("level_start","level_name":"Act 1")"),
                  event(R"("level_complete","level_name":"Act 1")"),
                  event(R"("level_time","level_name":"Act 1","Time":"1.5")"),
                  event(R"("Bell","Tone":"low")"),
                  event(R"("Player Died","level_name":"WAD_TEST_000",)"
                        R"x("Last Checkpoint":"TEST_000.Gate","Location":"(1.3, 2.0, -3.0)")x")));
}

TEST_F(Framework, ATimerEndsOneFrameLateAndOnlyStartsWhenTold) {
  // A sixteenth is exact in binary, so 16 frames add up to exactly 1 with no rounding to blur the
  // last frame.
  frameTime = 1.0f / 16;
  LoadScene("objects: [{name: Clock, components: [Timer: {masterTimer: 1}]}]");
  Timer& timer = Get<Timer>("Clock");
  timer.StartTimer();
  Step(8);
  // Goes back to the full time but keeps running. Without it, the 8 frames before would end the
  // timer halfway through the next 16.
  timer.ResetTimer();
  Step(16);
  EXPECT_FALSE(timer.timerEnded);
  Step();
  EXPECT_TRUE(timer.timerEnded);
  // After the end, a reset refills the timer without starting it, so the step leaves it at 1.
  timer.ResetTimer();
  Step();
  EXPECT_EQ(timer.curTimer, 1);
}

TEST_F(Framework, ATriggerRaisesItsEventsForListedTags) {
  StartLevel(R"(
    - {name: Lamp, active: false}
    - name: Porch
      position: [0, 1, 4]
      components:
        - BoxCollider: {isTrigger: true, size: 2}
        - TriggerSceneEvent:
            CheckTags: [Player, Buffalo00, Player]
            EnterEvent: [{target: /Lamp, call: SetActive, with: true}]
            ExitEvent: [{target: /Lamp, call: SetActive, with: false}]
  )");
  TriggerSceneEvent& porch = Get<TriggerSceneEvent>("Porch");
  int exits = 0;
  porch.ExitDelegate = [&exits](TriggerSceneEvent&, Collider&) { ++exits; };
  ASSERT_TRUE(pilot.WalkTo({0, 0, 4}));
  // Disabling stops the scene's events but not the delegate: the lamp stays on after the player
  // leaves, and the delegate still runs. It runs twice because the tag Player is listed twice.
  porch.SceneEventsDisabled = true;
  ASSERT_TRUE(pilot.WalkTo({0, 0, 8}));
  EXPECT_TRUE(Find("Lamp").activeSelf());
  EXPECT_EQ(exits, 2);
}

TEST_F(Framework, TheIrisClosesWithSpeed) {
  StartLevel();
  Animator& iris = *player().HelmetIris->GetComponentInChildren<Iris>()->GetComponent<Animator>();
  // Lets the iris settle, so that the value at rest can serve as the measure for both checks.
  Run(2);
  const float open = iris.normalizedTime();
  pilot.Walk({0, 1}, 2);
  EXPECT_LT(iris.normalizedTime(), open - 0.2f);
  Run(6);
  EXPECT_NEAR(iris.normalizedTime(), open, 0.05f);
}

}  // namespace
}  // namespace lodestone
