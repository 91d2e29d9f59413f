#include "desktop/simulator.h"

#include "engine/physics/rigidbody.h"
#include "game/artifact/reveal/looking_glass_object.h"
#include "game/artifact/scan/scan_object_reveal.h"
#include "game/artifact/throwable.h"
#include "game/framework/game_controller.h"
#include "game/menus/vfs_display.h"
#include "game/player/gaze_input_module.h"
#include "game/player/player_input.h"
#include "support/game_test.h"

namespace lodestone {
namespace {

using State = PlayerController::State;

/// The real game under the desktop's controls, at a frame rate.
class DesktopControlsTest : public GameTest, public testing::WithParamInterface<int> {
 protected:
  DesktopControlsTest() { frameTime = 1.0f / static_cast<float>(GetParam()); }

  void Start(const std::string& objects = "") {
    StartLevel(objects);
    Play(0.5f);
  }

  void Frame() {
    headset.input = desktop.Sample(frameTime);
    desktop.input.mouseDelta = {};
    Step();
  }
  void Play(float seconds) { clock.Wait(seconds); }
  void Set(Key key, bool down) { desktop.input.keys[static_cast<size_t>(key)] = down; }
  void Tap(Key key) {
    Set(key, true);
    Frame();
    Set(key, false);
    Frame();
  }
  void MoveMouse(Vec2 pixels) {
    desktop.input.mouseDelta = pixels;
    Frame();
  }
  void Click() {
    desktop.input.mouseButtons.set(0);
    Play(0.1f);
    desktop.input.mouseButtons.reset();
    Play(0.2f);
  }
  /// Starts with a stone ahead, and clicks to lift it.
  const Object& LiftAStone() {
    Start(
        "- {template: templates/artifact/telekinesis_object.yaml, name: Stone, position: [0, 0.5, "
        "6]}");
    MoveMouse({0, -90});
    Play(0.7f);
    Click();
    Play(1.5f);
    return Find("Stone");
  }
  static Throwable::State artifact() { return Throwable::Instance->ArtifactState(); }

  Simulator desktop;
  Pilot clock{headset, [this] { Frame(); }};
};

INSTANTIATE_TEST_SUITE_P(Fps, DesktopControlsTest, testing::Values(144, 60, 30, 20),
                         testing::PrintToStringParamName());

TEST_P(DesktopControlsTest, SidestepsAtOnceAndNeverTurnsByFlying) {
  Start();
  Set(Key{'D'}, true);
  Frame();
  EXPECT_GT(player().Velocity.x, 0);
  for (int i = 0; i < 3; ++i) Tap(Key::kSpace);
  Set(Key::kSpace, true);
  Play(1);
  EXPECT_EQ(player().CurState(), State::kJetPack);
  EXPECT_EQ(PlayerInput::HeadOrientationOffset, kIdentity);
}

TEST_P(DesktopControlsTest, EachTurnKeyTurnsOnceEvenRightAfterAnotherClick) {
  Start();
  const std::pair<Key, float> turns[] = {{Key{'E'}, 90}, {Key{'X'}, 270}, {Key{'Q'}, 180}};
  for (const auto& [key, yaw] : turns) {
    Tap(Key::kSpace);
    Tap(key);
    Play(1.5f);
    EXPECT_NEAR(player().GlobalForwardYaw(), yaw, 0.1);
  }
}

TEST_P(DesktopControlsTest, ThrowsAlongTheGazeHardEnoughForALedgeAndRecalls) {
  Start();
  for (const Vec2& mouse : {Vec2(300, 0), Vec2(-900, 350), Vec2(0, -500)}) {
    MoveMouse(mouse);
    Play(0.7f);
    Click();
    ASSERT_EQ(artifact(), Throwable::State::kAttached) << "a click is no throw";

    Tap(Key{'F'});
    ASSERT_TRUE(clock.WaitUntil([] { return artifact() == Throwable::State::kThrown; }, 0.5f));
    const Vec3 velocity = Throwable::Instance->GetComponent<Rigidbody>()->velocity();
    EXPECT_GT(Length(velocity), GameController::Instance->LedgeHitSpeed * 1.2f);
    EXPECT_LT(Angle(velocity, player().LookAtTransform->forward()), 20);

    Play(0.4f);
    Tap(Key{'R'});
    ASSERT_TRUE(clock.WaitUntil([] { return artifact() == Throwable::State::kAttached; }, 0.8f));
  }
}

// The body keeps the eyes half a metre from a wall; the hand holds the crystal and its rings nearer
// than that, so that they are not lost in the wall.
TEST_P(DesktopControlsTest, FaceFirstAgainstAWallTheCrystalInTheHandStaysOnThisSide) {
  constexpr float kRings = 0.06f;
  Start(
      "- {template: templates/scenery/block.yaml, name: Wall, position: [0, 2, 4], scale: [8, 4, "
      "1]}");
  Set(Key{'W'}, true);
  Play(2);
  Set(Key{'W'}, false);
  Play(0.5f);
  const float face = Find("Wall").position().z - 0.5f;
  ASSERT_GT(Pilot::Eye().z, face - 0.6f) << "pressed against the wall";
  ASSERT_EQ(artifact(), Throwable::State::kAttached);
  EXPECT_LT(Throwable::Instance->object().position().z + kRings, face);
}

TEST_P(DesktopControlsTest, AClickLiftsAStoneThatKeysAndMouseThenMove) {
  const Object& stone = LiftAStone();
  ASSERT_EQ(artifact(), Throwable::State::kTK);

  Set(Key{'D'}, true);
  EXPECT_TRUE(clock.WaitUntil([&] { return stone.position().x > 2; }, 3));
  Set(Key{'D'}, false);
  MoveMouse({0, 250});
  EXPECT_TRUE(clock.WaitUntil([&] { return stone.position().y > 2; }, 3));
  Click();
  EXPECT_TRUE(clock.WaitUntil([&] { return stone.position().y < 0.8f; }, 3));
  EXPECT_EQ(artifact(), Throwable::State::kAttached);
}

TEST_P(DesktopControlsTest, ShortTapsOfAKeyNudgeALiftedStoneALittleAndAlike) {
  const Object& stone = LiftAStone();
  ASSERT_EQ(artifact(), Throwable::State::kTK);

  // A tenth of a second, as a quick tap lasts. Each one moves the stone by a few centimetres, and
  // the stone stops soon after: it can be set down where it should go.
  std::vector<float> nudges;
  for (int tap = 0; tap < 4; ++tap) {
    const float before = stone.position().x;
    Set(Key{'D'}, true);
    Play(0.1f);
    Set(Key{'D'}, false);
    Play(0.6f);
    const float stopped = stone.position().x;
    Play(1);
    EXPECT_NEAR(stone.position().x, stopped, 0.005f) << "still gliding after tap " << tap;
    nudges.push_back(stopped - before);
  }
  const auto [least, most] = std::ranges::minmax(nudges);
  EXPECT_GT(least, 0.005f);
  EXPECT_LT(most, 0.08f);
  EXPECT_LT(most, 2 * least);
}

TEST_P(DesktopControlsTest, TheHeldButtonScansWhereTheMouseGoes) {
  Start("- {template: templates/artifact/scan_target.yaml, name: Carving, position: [0, 1.4, 4]}");
  const auto& carving = *Find("Carving").GetComponentInChildren<ScanObjectReveal>();
  desktop.input.mouseButtons.set(0);
  Vec2 last{};
  for (float t = 0; t < 20 && !carving.IsRevealed(); t += frameTime) {
    const Vec2 pointer(100 * std::sin(t), 130 * std::sin(7 * t));
    MoveMouse(pointer - std::exchange(last, pointer));
  }
  EXPECT_TRUE(carving.IsRevealed());
}

TEST_P(DesktopControlsTest, GHoldsTheLookingGlassInTheLineOfSight) {
  Start(R"(
    - template: templates/artifact/hidden_object.yaml
      name: Hidden
      position: [0, 1.5, 7]
      with: {volume: [10, 4, 20]})");
  Set(Key{'G'}, true);
  EXPECT_TRUE(clock.WaitUntil([] { return Get<LookingGlassObject>("Hidden").Discovered; }, 8));
}

TEST_P(DesktopControlsTest, TabOpensTheMenuOnEitherWristWithTheLaserAtTheGaze) {
  Start();
  for (int hand = 0; hand < 2; ++hand) {
    MoveMouse({500, 200});
    Tap(Key::kTab);
    ASSERT_TRUE(clock.WaitUntil([] { return player().CurState() == State::kInGameMenu; }, 2));
    Play(0.8f);
    const Vec3 spot = Get<qvGazeInputModule>("Input").GetIntersectionPosition();
    EXPECT_LT(Angle(spot - Pilot::Eye(), player().LookAtTransform->forward()), 3);
    ASSERT_EQ(player().CurState(), State::kInGameMenu);

    Tap(Key::kEscape);
    EXPECT_EQ(player().CurState(), State::kOnGround);
    EXPECT_EQ(artifact(), Throwable::State::kAttached);
    Tap(Key{'H'});
  }
}

TEST_P(DesktopControlsTest, EscapeWhileTheMenuOpensCancelsItWithoutAskingToQuit) {
  Start();
  Tap(Key::kTab);
  Play(0.3f);
  Tap(Key::kEscape);
  Play(2);
  EXPECT_EQ(player().CurState(), State::kOnGround);
  EXPECT_EQ(system.quitScreens, 0);

  // At whatever frame of the opening it comes, also once the light has been clicked and the menu
  // is not yet there to go back in, the menu is not left open and nothing asks to quit.
  bool opened = false;
  for (int frames = 0; !opened; ++frames) {
    SCOPED_TRACE(testing::Message() << "Escape " << frames << " frames after Tab");
    ASSERT_LT(frames, GetParam() * 3) << "the menu never opened";
    Tap(Key::kTab);
    for (int i = 0; i < frames && !opened; ++i) {
      Frame();
      opened = VFSDisplay::ActiveMenu != nullptr;
    }
    Tap(Key::kEscape);
    Play(1);
    EXPECT_EQ(player().CurState(), State::kOnGround);
    EXPECT_EQ(system.quitScreens, 0);
  }

  // Once the menu is open, Escape closes it; in play, it asks.
  Tap(Key::kTab);
  ASSERT_TRUE(clock.WaitUntil([] { return player().CurState() == State::kInGameMenu; }, 2));
  Play(0.5f);
  Tap(Key::kEscape);
  EXPECT_EQ(player().CurState(), State::kOnGround);
  Play(0.5f);
  Tap(Key::kEscape);
  EXPECT_EQ(system.quitScreens, 1);
}

}  // namespace
}  // namespace lodestone
