/*
 * Checks input from the timing of a single button up to the actions that a running game reads. The
 * first tests feed ButtonInfo and the dead zones directly, with fixed frames of 0.01 seconds. The
 * InputTest cases set the raw state of the headset instead, step the game so that it is taken in,
 * and then ask PlayerInput or look at the menu.
 */
#include "game/artifact/throwable.h"
#include "game/menus/in_game_menu.h"
#include "game/player/player_input.h"
#include "support/game_test.h"

namespace lodestone {
namespace {

constexpr float kFrame = 0.01f;

// One frame in which the button goes down and is held. ReleaseFor is its counterpart and reports
// the upward edge on its first frame alone.
void Press(ButtonInfo& button) { button.Process(true, false, true, kFrame); }

void ReleaseFor(ButtonInfo& button, int frames) {
  for (int i = 0; i < frames; ++i) button.Process(false, i == 0, false, kFrame);
}

TEST(ButtonInfo, CountsQuickPressesFromTheFirstOfTheirRun) {
  struct Case {
    std::vector<int> gaps;  // Frames between presses.
    int doubleClicks;
  };
  // A second press counts after about 0.45 seconds but not after 0.55. Time runs from the first
  // press of a run, so three quick ones all count, while in {30, 30} the third comes about 0.6
  // seconds after the first and is too late.
  for (const auto& [gaps, doubleClicks] :
       {Case{{45}, 1}, Case{{55}, 0}, Case{{10, 10, 10}, 3}, Case{{30, 30}, 0}}) {
    ButtonInfo button;
    // A second of rest makes the next press the first of its run.
    ReleaseFor(button, 100);
    Press(button);
    for (const int gap : gaps) {
      ReleaseFor(button, gap);
      Press(button);
    }
    EXPECT_EQ(button.DoubleClickCount(), doubleClicks) << gaps[0];
    EXPECT_EQ(button.DoubleClicked(), doubleClicks > 0) << gaps[0];
  }
}

TEST(ButtonInfo, TimesStartOnTheFrameAfterTheEdge) {
  ButtonInfo button;
  Press(button);
  EXPECT_EQ(button.DownTime(), 0);
  button.Process(false, false, true, kFrame);
  EXPECT_EQ(button.DownTime(), kFrame);
  button.Process(false, true, false, kFrame);
  EXPECT_TRUE(button.JustUp());
  EXPECT_EQ(button.UpTime(), 0);
  button.Process(false, false, false, kFrame);
  EXPECT_EQ(button.UpTime(), kFrame);
}

TEST(DeadZones, RampBetweenTheBandsAndStepWhenTheBandsMeet) {
  struct Case {
    float touch, edge, center, result;
  };
  // With both at 0.1, the centre band runs from 0.4 to 0.6 and the ramps fill the gaps: 0.25 is
  // halfway from 0.1 to 0.4 and gives half of 0.5. At 0.25 the bands meet, so the value steps
  // straight to 0.5. At 0.4 and 0.3 they overlap, and the ends must still give 0 and 1.
  for (const Case& c :
       {Case{0.05f, 0.1f, 0.1f, 0}, Case{0.25f, 0.1f, 0.1f, 0.25f}, Case{0.55f, 0.1f, 0.1f, 0.5f},
        Case{0.75f, 0.1f, 0.1f, 0.75f}, Case{0.95f, 0.1f, 0.1f, 1}, Case{0.3f, 0, 0, 0.3f},
        Case{0.25f, 0.25f, 0.25f, 0.5f}, Case{0.75f, 0.25f, 0.25f, 0.5f},
        Case{0.15f, 0.4f, 0.3f, 0}, Case{0.85f, 0.4f, 0.3f, 1}}) {
    EXPECT_NEAR(controllerState::ProcessDeadZones(c.touch, c.edge, c.center), c.result, 1e-5)
        << c.touch << " " << c.edge;
  }
}

class InputTest : public GameTest {
 protected:
  InputTest() { StartLevel(); }
};

TEST_F(InputTest, SidewaysInputWaitsForTheThumbToSettle) {
  // The thumb lands in a corner. Forward counts at once, while sideways is still held at zero
  // after 11 frames and let through by the 13th.
  headset.Touch({1, 1});
  Step(11);
  EXPECT_EQ(PlayerInput::LeftYAxis(), 1);
  EXPECT_EQ(PlayerInput::LeftXAxis(), 0);
  Step(2);
  EXPECT_EQ(PlayerInput::LeftXAxis(), 1);
}

TEST_F(InputTest, OnlyTheAllZeroPoseIsUnknown) {
  const float half = std::sqrt(0.5f);
  // A valid quarter turn to the left whose components add up to zero, so testing their sum would
  // mistake it for the unknown pose.
  headset.controller().orientation = Quat(half, 0, -half, 0);
  Step();
  EXPECT_NEAR(PlayerInput::ControllerForward().x, -1, 1e-5);
  headset.controller().orientation = Quat(0, 0, 0, 0);
  Step();
  EXPECT_EQ(PlayerInput::ControllerForward(), kForward);
}

TEST_F(InputTest, ALostControllerFreezesItsButtonsAndIsAskedForAfterASecond) {
  pilot.Hold();
  headset.controller().connected = false;
  // The trigger is let go while the controller is lost, so the button must still read as held
  // until the connection returns.
  headset.Release(Button::kTrigger);
  Run(0.9f);
  EXPECT_TRUE(PlayerInput::AppButtonDown());
  EXPECT_FALSE(InGameMenu::Instance->object().activeSelf());
  Run(0.15f);
  EXPECT_TRUE(InGameMenu::Instance->object().activeSelf());

  headset.controller().connected = true;
  Step();
  EXPECT_FALSE(PlayerInput::AppButtonDown());
  EXPECT_FALSE(InGameMenu::Instance->object().activeSelf());
}

TEST_F(InputTest, ThrowAndRecallOutlastTheirFrameUnlessSwitchedOff) {
  // Counts the frames for which the query stays true. The limit of ten keeps a query that never
  // ends from hanging the test.
  const auto framesWhile = [&](bool (*query)()) {
    int frames = 0;
    for (; query() && frames < 10; ++frames) Step();
    return frames;
  };
  pilot.Hold();
  pilot.Release();
  // Accepts four or five frames.
  EXPECT_NEAR(framesWhile(&PlayerInput::Throw), 4.5, 0.5);
  headset.Hold(Button::kTrigger);
  Step();
  EXPECT_EQ(framesWhile(&PlayerInput::Recall), 2);

  PlayerInput::EnableThrow(false);
  PlayerInput::EnableRecall(false);
  pilot.Release();
  pilot.DoubleClick();
  // The double click itself is still noticed. The switches hold back just the throw and the recall
  // made from it.
  EXPECT_TRUE(PlayerInput::InGameMenuDoubleClick());
  EXPECT_FALSE(PlayerInput::Recall());
  EXPECT_FALSE(PlayerInput::Throw());
}

TEST_F(InputTest, RecentringPointsTheControllerWhereTheBodyFaces) {
  pilot.Face(0, 40);
  headset.controller().orientation = Euler(0, -70, 0);
  headset.Hold(Button::kTrigger);
  headset.Hold(Button::kTouchpad);
  // Both buttons must be held for two seconds: nothing has moved after 1.9, and at 2.1 the
  // controller's -70 degrees have become the body's 40.
  Run(1.9f);
  EXPECT_NEAR(Angle(PlayerInput::Orientation(), Euler(0, -70, 0)), 0, 0.1);
  EXPECT_EQ(player().JetpackFuel, 100) << "the trigger cancels the jetpack";
  Run(0.2f);
  EXPECT_NEAR(Angle(PlayerInput::Orientation(), Euler(0, 40, 0)), 0, 0.1);

  // The system's own recentre, with no rig to face.
  headset.controller().buttons.reset();
  // With the rig gone there is no body direction to take over, so the recentred pose must be the
  // identity.
  DestroyImmediate(&player().Artifact->object());
  DestroyImmediate(player().PlayerRig.get());
  headset.controller().recentered = true;
  Step();
  EXPECT_NEAR(Angle(PlayerInput::Orientation(), kIdentity), 0, 0.1);
}

TEST_F(InputTest, BackClosesTheMenuBeforeItAsksToQuit) {
  ASSERT_TRUE(pilot.OpenMenu());
  pilot.Click(Button::kBack);
  EXPECT_EQ(player().CurState(), PlayerController::State::kOnGround);
  EXPECT_EQ(system.quitScreens, 0);
  pilot.Click(Button::kBack);
  EXPECT_EQ(system.quitScreens, 1);
}

TEST_F(InputTest, ARecordIsTelekineticOnlyWithABodyAndEmptiesWithoutAnObject) {
  WorldObject record("Record");
  // The floor has no body to move, so the telekinetic flag is dropped and the GUI flag stays.
  // Setting no object empties the record, whatever flag comes with it.
  record.SetObject(&Find("Floor"), WorldObjectType::kTK | WorldObjectType::kGUI);
  EXPECT_TRUE(record.IsGUI());
  EXPECT_FALSE(record.IsTK());
  EXPECT_EQ(record.Name(), "Floor");
  record.SetObject(nullptr, WorldObjectType::kGUI);
  EXPECT_TRUE(record.IsNull());
  EXPECT_EQ(record.Name(), "None");
}

}  // namespace
}  // namespace lodestone
