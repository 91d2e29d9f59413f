/*
 * Opens and closes the in-game menu with the simulated headset and controller, and checks the gaze
 * that unlocks it, its rows and the page for a lost controller. WatchTheLight holds the arm up and
 * keeps the head on its light until the prompt appears, and only then does a double click open the
 * menu.
 */
#include "game/menus/in_game_menu.h"

#include "engine/render/line_renderer.h"
#include "engine/text/text_renderer.h"
#include "game/menus/in_game_menu_lights.h"
#include "support/menu_test.h"
#include "support/screenshot.h"

namespace lodestone {
namespace {

using State = PlayerController::State;

class InGameMenuTest : public MenuTest {
 protected:
  static bool IsOpen() { return InGameMenu::Instance->object().activeInHierarchy(); }
  static InGameMenuLights& Light() {
    return *player().MenuLight()->GetComponent<InGameMenuLights>();
  }

  /// Holds the forearm across the body.
  void WatchTheLight(float seconds) {
    // The angle is mirrored with the hand, so that the forearm points across the body on either
    // side.
    const float inwards = Light().IsRightHand ? -60 : 60;
    headset.controller().orientation = Euler(-10, inwards, 0);
    for (float time = 0; time < seconds; time += frameTime) {
      // Aimed again in every frame, because the light and the eye may have moved since the last
      // one.
      headset.input.headRotation = LookRotation(Light().object().position() - Pilot::Eye());
      Step();
    }
  }

  const Rows kRoot{"Helmet: Iris", "Reticle: Off", "", "Resume", "Quit game"};
};

TEST_F(InGameMenuTest, OnlyALongUnbrokenGazeLetsADoubleClickOpenIt) {
  StartLevel();
  // With 3.5 seconds required, the first gaze of 2.5 is too short.
  Light().GazeMinTime = 3.5f;
  WatchTheLight(2.5f);
  EXPECT_TRUE(Light().GazeTimer->activeSelf());
  Screenshot("arm_light_timer");
  pilot.DoubleClick();
  EXPECT_FALSE(IsOpen());

  pilot.LookAt({0, 2, 10});
  EXPECT_FALSE(Light().GazeTimer->activeSelf());
  // Had the earlier 2.5 seconds still counted, the prompt would show by now. After the reset it
  // takes this 3.3 and the next 0.6 together, 3.9 seconds.
  WatchTheLight(3.3f);
  EXPECT_FALSE(Light().PressButtonText->activeSelf());
  WatchTheLight(0.6f);
  EXPECT_TRUE(Light().PressButtonText->activeSelf());
  Screenshot("arm_light_prompt");

  // Moving away also hides the prompt, so the gaze has to start over.
  pilot.Fly(0.2f);
  EXPECT_FALSE(Light().PressButtonText->activeSelf());
  WaitUntilReady();
  WatchTheLight(3.9f);
  pilot.DoubleClick();
  EXPECT_EQ(player().CurState(), State::kInGameMenu);
  EXPECT_TRUE(Light().lr->enabled());
  EXPECT_EQ(Shown(), kRoot);
}

TEST_F(InGameMenuTest, ResumeAndBackCloseItEvenFacingAWallAndLeftHanded) {
  StartLevel("- {name: Wall, position: [0, 2, 2], scale: [30, 4, 1], components: [BoxCollider]}");
  ASSERT_TRUE(pilot.OpenMenu());
  Choose("Quit game");
  EXPECT_EQ(system.quitScreens, 1);
  Hover("Resume");
  // Resume is the fourth entry of kRoot, which makes it row 3 counted from zero.
  const TextRenderer& resume = Get<TextRenderer>("InGameMenu/Row3/Label");
  EXPECT_TRUE(resume.bold && resume.italic);
  Screenshot("in_game_menu");
  Choose("Resume");
  EXPECT_FALSE(IsOpen());
  EXPECT_FALSE(Light().lr->enabled());
  EXPECT_EQ(player().CurState(), State::kOnGround);

  pilot.SwitchHands();
  ASSERT_TRUE(pilot.OpenMenu());
  Hover("Helmet");
  EXPECT_FALSE(resume.italic);
  pilot.Click(Button::kBack);
  EXPECT_FALSE(IsOpen());
  // Still 1 from the earlier choice: the back button closes the menu without asking to quit.
  EXPECT_EQ(system.quitScreens, 1);
}

TEST_F(InGameMenuTest, ALostControllerShowsTheConnectPageUntilItReturns) {
  StartLevel();
  headset.controller().connected = false;
  Run(1.2f);
  EXPECT_EQ(Shown(), Rows{"Please connect your Gear VR controller."});
  // Turns nearly all the way round, so the page has to follow the view to stay within 40 degrees
  // of it.
  pilot.Face(0, 170);
  Step(2);
  const Vec3 toPage = InGameMenu::Instance->object().position() - Pilot::Eye();
  EXPECT_LT(Angle(toPage, player().LookAtTransform->forward()), 40);

  headset.controller().connected = true;
  Step(2);
  EXPECT_FALSE(IsOpen());
  ASSERT_TRUE(pilot.OpenMenu());
  // The menu must open on its usual rows again, not on the page left over from the lost
  // connection.
  EXPECT_EQ(Shown(), kRoot);
}

}  // namespace
}  // namespace lodestone
