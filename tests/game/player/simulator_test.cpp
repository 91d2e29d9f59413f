#include "desktop/simulator.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/artifact/reveal/looking_glass_object.h"
#include "game/artifact/scan/scan_object_reveal.h"
#include "game/artifact/throwable.h"
#include "game/framework/game_controller.h"
#include "game/menus/vfs_display.h"
#include "game/player/gaze_input_module.h"
#include "game/player/player_input.h"
#include "game/world/lever/slide_lever.h"
#include "support/game_test.h"
#include "support/pilot_desktop.h"
#include "support/screenshot.h"

namespace lodestone {
namespace {

using State = PlayerController::State;

/// The real game under the desktop's controls, at a frame rate.
class DesktopControlsTest : public GameTest, public testing::WithParamInterface<int> {
 protected:
  DesktopControlsTest() {
    frameTime = 1.0f / static_cast<float>(GetParam());
    desktop.keysSteer = PlayerController::PadSteersAHold;
  }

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
  /// Starts with a lever ahead whose track runs to the right, and clicks to take hold of it.
  const Object& LiftTheLever() {
    Start(
        "- {template: templates/world/slide_lever.yaml, name: Lever, position: [-1, 0, 4], "
        "rotation: [0, 90, 0]}");
    MoveMouse(PixelsToLookAt(Find("Lever/Handle").position()));
    Play(0.7f);
    Click();
    Play(1);
    return Find("Lever/Handle");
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

/// Where the eye looks along, by degrees up and to the right.
Vec3 Gaze(float up, float yaw) { return Euler(-up, yaw, 0) * kForward; }

/// How near the segment from `a` to `b` comes to `point`.
float Nearest(Vec3 point, Vec3 a, Vec3 b) {
  const float along = Clamp01(DivideOr(Dot(point - a, b - a), DistanceSquared(a, b), 0));
  return Distance(point, Lerp(a, b, along));
}

/// Counts what runs into its object.
class Touches final : public Component {
 public:
  int count = 0;

 private:
  void OnCollisionEnter(const Collision&) override { ++count; }
};
LODESTONE_REGISTER(Touches);

struct Shot {
  float distance;
  float up, yaw;  // Degrees, from the eye to the target.
  bool walking = false;
};

class DesktopThrowTest : public DesktopControlsTest {
 protected:
  /// Moves the mouse by whole pixels, as a mouse does, until the middle of the view is on the
  /// point.
  void AimAt(Vec3 point) { MoveMouse(PixelsToLookAt(point)); }

  struct Outcome {
    bool hit = false;
    float nearest = kInfinity;  ///< How near the artifact came to the target.
  };

  /// Throws with F at what the view is on, and waits until `hit` holds or the throw is over. Then
  /// calls the artifact back.
  Outcome ThrowAt(Vec3 target, bool walking, const std::function<bool()>& hit) {
    for (int i = 0; i < 4; ++i) AimAt(target);
    Set(Key{'W'}, walking);
    Play(0.3f);
    Set(Key{'F'}, true);
    Outcome outcome;
    Vec3 last = Throwable::Instance->object().position();
    for (float t = 0; t < 4 && !outcome.hit; t += frameTime) {
      if (walking) AimAt(target);
      Frame();
      Set(Key{'F'}, false);
      const Vec3 now = Throwable::Instance->object().position();
      if (artifact() == Throwable::State::kThrown) {
        outcome.nearest = std::min(outcome.nearest, Nearest(target, last, now));
      }
      last = now;
      outcome.hit = hit();
    }
    Set(Key{'W'}, false);
    Tap(Key{'R'});
    EXPECT_TRUE(clock.WaitUntil([] { return artifact() == Throwable::State::kAttached; }, 1));
    Play(GameController::Instance->ThrowCoolDown + 0.2f);
    return outcome;
  }
};

INSTANTIATE_TEST_SUITE_P(Fps, DesktopThrowTest, testing::Values(144, 60, 30, 20),
                         testing::PrintToStringParamName());

// The middle of the view on a ball the size of an orb, near or far, high or low, on any side: F
// reaches it, standing or walking towards it. Looking at the sky, it flies out along the view.
TEST_P(DesktopThrowTest, FThrowsAtWhatTheMiddleOfTheViewIsOn) {
  // On a narrow pillar, so that a ball may hang below as well as above, and a runway aside.
  StartLevel(R"(
    - {template: templates/scenery/block.yaml, name: Pillar, position: [0, -20, 0], scale: [1.2, 40, 1.2]}
    - {template: templates/scenery/block.yaml, name: Runway, position: [100, -0.5, 50], scale: [6, 1, 100]}
    - name: Ball   # an orb's size
      components: [{SphereCollider: {radius: 0.45}}, Touches])",
             {.floor = false});
  Play(0.5f);
  const Shot shots[] = {
      {2.5f, 0, 0},    {6, -10, 30},    {11, 5, -60},     {16, 0, 180},      {20, -3, 90},
      {4, 40, 20},     {9, 30, -120},   {14, 25, 45},     {7, -45, 180},     {12, -60, 150},
      {18, -35, -30},  {20, -20, -90},  {4, -55, 60},     {5, 70, 0},        {10, 55, -150},
      {5, 5, 0, true}, {8, 5, 0, true}, {13, 0, 0, true}, {19, -4, 0, true}, {10, 8, -20, true},
  };
  Object& ball = Find("Ball");
  for (const Shot& shot : shots) {
    SCOPED_TRACE(testing::Message() << shot.distance << " m, up " << shot.up << ", yaw " << shot.yaw
                                    << (shot.walking ? ", walking" : ""));
    if (shot.walking) {
      // A warp holds the artifact for a while.
      player().Warp({100, 0, 2});
      Play(2.5f);
    }
    ball.SetPosition(Pilot::Eye() + Gaze(shot.up, shot.yaw) * shot.distance);
    Touches& touches = Get<Touches>("Ball");
    touches.count = 0;
    const Outcome outcome =
        ThrowAt(ball.position(), shot.walking, [&] { return touches.count > 0; });
    EXPECT_TRUE(outcome.hit) << "passed " << outcome.nearest << " m from its middle";
  }

  // At the sky, past any reach: the artifact flies through the far end of the line of sight.
  ball.SetPosition(Vec3(0, -100, 0));
  for (const float yaw : {0.0f, -45.0f}) {
    const Vec3 far = Pilot::Eye() + Gaze(20, yaw) * 20.0f;
    EXPECT_LT(ThrowAt(far, false, [] { return false; }).nearest, 0.3f) << "at yaw " << yaw;
  }
}

// A ledge forms only where the artifact arrives fast enough, and F throws near things gently.
TEST_P(DesktopThrowTest, FMakesALedgeOfAPanelFromNearAndFar) {
  StartLevel(R"(
    - {template: templates/scenery/block.yaml, name: Wall, position: [0, 6, 20.5], scale: [20, 12, 1]}
    - {template: templates/artifact/ledge_surface.yaml, name: Panel, position: [0, 5, 19.85]})");
  Play(0.5f);
  const Vec3 panel = Find("Panel").position();
  for (const float away : {3.0f, 5.0f, 8.0f, 12.0f, 17.0f}) {
    SCOPED_TRACE(testing::Message() << away << " m from the wall");
    player().Warp({0, 0, panel.z - away});
    Play(2.5f);
    EXPECT_TRUE(ThrowAt(panel, false, [] { return artifact() == Throwable::State::kLedge; }).hit);
  }
}

// Wherever the ring rests on a ball, near its rim as a person's aim often is, F's arc goes through
// that very point, and not a few centimetres below it, at any frame rate.
TEST_P(DesktopThrowTest, FArcsThroughThePointThatTheRingIsOn) {
  StartLevel(R"(
    - {template: templates/scenery/block.yaml, name: Pillar, position: [0, -20, 0], scale: [1.2, 40, 1.2]}
    - name: Ball
      position: [0, 3, 10]
      components: [SphereCollider: {radius: 0.45}])",
             {.floor = false});
  Play(1);
  Object& ball = Find("Ball");
  auto& surface = *ball.GetComponent<SphereCollider>();
  const Shot shots[] = {{8, 5, 40}, {4, 2, 0},     {12, 2, -30}, {13, 6, 90},
                        {14, 3, 0}, {15, 8, -120}, {16, 4, 160}, {19, -3, 60}};
  for (const Shot& shot : shots) {
    SCOPED_TRACE(testing::Message()
                 << shot.distance << " m, up " << shot.up << ", yaw " << shot.yaw);
    surface.SetEnabled(true);
    ball.SetPosition(Pilot::Eye() + Gaze(shot.up, shot.yaw) * shot.distance);
    // The ring on the lower part of the ball.
    for (int i = 0; i < 4; ++i) AimAt(ball.position() + kDown * 0.3f);
    Play(0.3f);
    const Object& eye = Camera::main()->object();
    const auto ring = Physics::Raycast({eye.position(), eye.forward()}, 30);
    ASSERT_TRUE(ring && ring->collider == &surface);

    Set(Key{'F'}, true);
    float nearest = kInfinity;
    std::optional<Vec3> last;
    for (float t = 0; t < 3; t += frameTime) {
      Frame();
      Set(Key{'F'}, false);
      if (artifact() != Throwable::State::kThrown) continue;
      // Out of the way once the artifact flies, so that its whole arc can be seen.
      surface.SetEnabled(false);
      const Vec3 now = Throwable::Instance->object().position();
      nearest = std::min(nearest, Nearest(ring->point, last.value_or(now), now));
      last = now;
    }
    EXPECT_LT(nearest, 0.02f);
    Tap(Key{'R'});
    ASSERT_TRUE(clock.WaitUntil([] { return artifact() == Throwable::State::kAttached; }, 1));
    Play(GameController::Instance->ThrowCoolDown + 0.2f);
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

// However the hold ends, the key that was steering it is not taken for a step until it is pressed
// again: a dropped stone, a stone lost from the grip, and a lever that locks and lets go by itself.
TEST_P(DesktopControlsTest, AKeyHeldAsAHoldEndsWalksOnlyOncePressedAgain) {
  struct Ending {
    const char* name;
    Key key;
    std::function<void(const Object& held)> end;
  };
  const Ending endings[] = {
      {"dropped", Key{'W'}, [&](const Object&) { Click(); }},
      {"lost", Key{'W'}, [&](const Object& held) { Destroy(const_cast<Object*>(&held)); }},
      {"locked", Key{'D'},
       [&](const Object& held) {
         const auto& lever = *held.GetComponent<SlideLever>();
         EXPECT_TRUE(clock.WaitUntil([&] { return lever.sliderCompleted; }, 5));
       }},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    const bool lever = std::string_view(ending.name) == "locked";
    const Object& held = lever ? LiftTheLever() : LiftAStone();
    ASSERT_EQ(artifact(), Throwable::State::kTK);
    Set(ending.key, true);
    Play(0.3f);
    // The player stands still while the keys steer the hold.
    const Vec3 stood = Pilot::Feet();
    ending.end(held);
    Play(0.2f);
    ASSERT_NE(player().CurState(), State::kTK);
    Play(1.5f);
    EXPECT_LT(Distance(Pilot::Feet(), stood), 0.01f) << "the held key walked the player";
    Set(ending.key, false);
    Frame();
    Set(ending.key, true);
    Play(1);
    EXPECT_GT(Distance(Pilot::Feet(), stood), 0.5f) << "pressed again, it did not walk";
    Set(ending.key, false);
    Restart();
  }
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

/// The desktop played as a person plays it, through the menus too.
class DesktopMenuTest : public GameTest {
 protected:
  /// The pixels near the middle of the view that are as pale as the rings drawn there.
  static int PaleNearTheMiddle(const Picture& picture) {
    constexpr int kBox = 40;
    const int width = picture.image().width();
    const int height = picture.image().height();
    int pale = 0;
    for (int y = -kBox / 2; y < kBox / 2; ++y) {
      for (int x = -kBox / 2; x < kBox / 2; ++x) {
        const Vec2 at((width / 2 + x + 0.5f) / width, (height / 2 + y + 0.5f) / height);
        const Color color = picture.At(at);
        pale += std::min({color.r, color.g, color.b}) > 0.7f;
      }
    }
    return pale;
  }

  /// The desktop's laser leaves the elbow and crosses the line of sight 3.5 m out: the view goes
  /// where the line from the elbow through the row meets that distance.
  void ChooseRow(size_t row) {
    const Vec3 target = VFSDisplay::ActiveMenu->MenuEntries.at(row)->position();
    for (int look = 0; look < 3; ++look) {
      const Vec3 elbow = player().Elbow()->position();
      const Vec3 way = Normalized(target - elbow);
      const Vec3 fromEye = elbow - Pilot::Eye();
      // |fromEye + way * s| = 3.5, the far root.
      const float b = Dot(fromEye, way);
      const float s = -b + std::sqrt(b * b - Dot(fromEye, fromEye) + 3.5f * 3.5f);
      desktop.LookAt(elbow + way * s);
    }
    desktop.Click();
    desktop.Wait(0.15f);
  }

  DesktopPilot desktop{headset, [this] { Step(); }, frameTime, 1};
};

// On a flat screen the ring in the middle of the view is the reticle: the menu's Reticle choice
// shows it or takes it away, and the game's own reticle with it.
TEST_F(DesktopMenuTest, TheReticleChoiceShowsOrHidesTheRingInTheMiddleOfTheView) {
  StartLevel(R"(
    - {template: templates/scenery/block.yaml, name: Wall, position: [0, 2, 6], scale: [20, 8, 1],
       with: {material: materials/stone_dark.yaml}})");
  const Vec3 onTheWall(0, 1.6f, 5.5f);
  const auto lookAndShoot = [&](std::string_view name) {
    desktop.LookAt(onTheWall);
    desktop.Wait(0.3f);
    return Screenshot(name);
  };
  auto flip = [&] {
    ASSERT_TRUE(desktop.OpenMenu());
    ChooseRow(1);
    desktop.Wait(0.6f);  // Two presses in a row would be a double click.
    desktop.Click(Button::kBack);
    ASSERT_TRUE(desktop.WaitUntil([] { return player().CurState() == State::kOnGround; }, 2));
  };
  ASSERT_FALSE(GameController::Instance->LocalOptions.ReticleEnabled);
  const Picture off = lookAndShoot("desktop_reticle_off");
  flip();
  ASSERT_TRUE(GameController::Instance->LocalOptions.ReticleEnabled);
  const Picture on = lookAndShoot("desktop_reticle_on");
  flip();
  const Picture offAgain = lookAndShoot("desktop_reticle_off_again");

  EXPECT_EQ(PaleNearTheMiddle(off), 0);
  EXPECT_EQ(PaleNearTheMiddle(offAgain), 0);
  EXPECT_GT(PaleNearTheMiddle(on), 40);
}

class DesktopLensTest : public DesktopControlsTest {
 protected:
  /// The middle of the green pixels, in pixels from the lower left; none if there are too few.
  static std::optional<Vec2> GreenMiddle(const Picture& picture) {
    const Texture& image = picture.image();
    Vec2 sum{};
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const Color color = image.GetPixel(x, y);
        if (color.g > color.r + 0.25f && color.g > color.b + 0.25f) {
          sum += Vec2(x + 0.5f, y + 0.5f);
          ++count;
        }
      }
    }
    if (count < 20) return std::nullopt;
    return sum / static_cast<float>(count);
  }
};
INSTANTIATE_TEST_SUITE_P(Fps, DesktopLensTest, testing::Values(60),
                         testing::PrintToStringParamName());

// A green mark stands on the wall just where the middle of the glass is seen. Through the glass it
// shows in the glass's middle, as it does there without the glass: the glass is a window.
TEST_P(DesktopLensTest, TheLookingGlassShowsWhatLiesBehindItsMiddle) {
  Start(R"(
    - {template: templates/scenery/block.yaml, name: Wall, position: [0, 4, 9], scale: [40, 12, 1]}
    - {template: templates/artifact/hidden_object.yaml, name: Hidden, position: [0, 6, 0],
       with: {volume: [10, 12, 10]}}
    - {template: templates/scenery/block.yaml, name: Mark, position: [0, -5, 0], scale: 0.12,
       with: {color: "#20ff20", material: materials/unlit.yaml}})");
  Object& mark = Find("Mark");
  const float wall = Find("Wall").position().z - 0.5f;
  // Level, then up and to the side, where the hand holds the glass at a slant to the eye.
  for (const Vec2& pixels : {Vec2(0, 0), Vec2(-180, 120)}) {
    SCOPED_TRACE(testing::Message() << "mouse moved by " << pixels.x << ", " << pixels.y);
    MoveMouse(pixels);
    Set(Key{'G'}, true);
    Play(1);
    ASSERT_EQ(artifact(), Throwable::State::kLookingGlass);
    const Object& glass = *Throwable::Instance->LookingGlassRig()->Find("Frame/Lens");
    const Camera& eye = *Camera::main();
    // The glass's own picture holds the whole glass, its rim too when the hand tilts it: a rim seen
    // past the picture's edge would smear the picture's last pixels.
    const Camera& lens =
        *Throwable::Instance->LookingGlassRig()->Find("Frame/Camera")->GetComponent<Camera>();
    for (int side = 0; side < 16; ++side) {
      const float turn = static_cast<float>(side) / 16 * 2 * kPi;
      const Vec3 rim = glass.TransformPoint({0.5f * std::cos(turn), 0.5f * std::sin(turn), 0});
      const Vec2 seen(lens.WorldToScreenPoint(rim));
      EXPECT_TRUE(seen.x >= 0 && seen.y >= 0 && seen.x <= lens.pixelSize().x &&
                  seen.y <= lens.pixelSize().y)
          << "the rim at " << side << "/16 is seen at " << seen.x << ", " << seen.y;
    }
    const Vec3 sight = Normalized(glass.position() - Pilot::Eye());
    mark.SetPosition(Pilot::Eye() + sight * ((wall - 0.1f - Pilot::Eye().z) / sight.z));
    Frame();
    const Vec2 middle(eye.WorldToScreenPoint(glass.position()));
    const auto through = GreenMiddle(Screenshot("looking_glass_window"));
    Set(Key{'G'}, false);
    Play(1);
    ASSERT_NE(artifact(), Throwable::State::kLookingGlass);
    const auto without = GreenMiddle(Screenshot());

    ASSERT_TRUE(without);
    EXPECT_LT(Length(*without - middle), 3) << "the mark is not behind the glass's middle";
    ASSERT_TRUE(through) << "the glass does not show the mark behind its middle";
    EXPECT_LT(Length(*through - middle), 4)
        << "seen " << (*through - middle).x << ", " << (*through - middle).y << " px off";
  }
}

}  // namespace
}  // namespace lodestone
