/*
 * Steers the player through small test levels and checks walking, sliding, falling, jetpack flight
 * and leaning against figures worked out by hand, at 60 and at 30 frames per second. Start comes
 * first in a test: it fixes the frame time, builds the level and then lays the coded tuning over
 * the content's. The test then gives headset or pilot input, runs game time until the motion is
 * steady, and reads player() or the change in Pilot::Feet(). Many expected values are per-tick
 * amounts at 60 ticks a second, whatever the frame rate.
 */
#include "engine/physics/character_capsule.h"
#include "engine/ui/image_renderer.h"
#include "game/player/jetpack_fuel_meter.h"
#include "support/game_test.h"

namespace lodestone {
namespace {

using State = PlayerController::State;

// Comes to 2.66 units per second; steps backwards and sideways are expected at 1.33.
constexpr float kWalkSpeed = 0.1f * 0.1f * 1.33f / 0.3f * 60;
constexpr float kTerminalSpeed = 0.0375f * 60;

/// At a frame rate, with the tuning as coded instead of as the content has it.
class LocomotionTest : public GameTest, public testing::WithParamInterface<int> {
 protected:
  void Start(const std::string& objects = {}, const LevelOptions& options = {}) {
    frameTime = 1.0f / static_cast<float>(GetParam());
    StartLevel(objects, options);
    const PlayerController coded;
    player().Acceleration = coded.Acceleration;
    player().BackAndSideDampen = coded.BackAndSideDampen;
    player().JetpackCoolDownValue = coded.JetpackCoolDownValue;
  }

  // A mean over the period. Taking it moves the game on by that long, so callers let the speed
  // settle first.
  Vec3 MeasureVelocity(float seconds) {
    const Vec3 from = Pilot::Feet();
    Run(seconds);
    return (Pilot::Feet() - from) / seconds;
  }
};

INSTANTIATE_TEST_SUITE_P(Fps, LocomotionTest, testing::Values(60, 30),
                         testing::PrintToStringParamName());

TEST_P(LocomotionTest, WalksWhereTheHeadFacesAndAtHalfSpeedOtherwise) {
  Start();
  pilot.Face(30, 90);
  // At yaw 90 forward is +x, which puts the right-hand side at -z. The pitch of 30 must neither
  // slow the walk nor lift it.
  const std::pair<Vec2, Vec3> cases[] = {{{0, 1}, {kWalkSpeed, 0, 0}},
                                         {{0, -1}, {-kWalkSpeed / 2, 0, 0}},
                                         {{1, 0}, {0, 0, -kWalkSpeed / 2}},
                                         {{0, 0}, kZero}};
  for (const auto& [pad, velocity] : cases) {
    headset.Touch(pad);
    Run(1);
    EXPECT_LT(Distance(MeasureVelocity(1), velocity), 0.01f) << pad.x << ", " << pad.y;
    EXPECT_EQ(player().CurState(), State::kOnGround);
  }
}

TEST_P(LocomotionTest, ASlipperySlopeTakesOverUntilItsFoot) {
  // Top's upper face lies at y 10 and ends at z 0, where the slope begins. Tilted by 30 degrees,
  // the slope's 22 units drop by 11, so it runs on below the floor and leaves no step at its foot.
  Start(R"(
    - {name: Top, position: [0, 9.5, -3], scale: [6, 1, 6], components: [BoxCollider]}
    - name: Slope
      position: [0, 10, 0]
      rotation: [30, 0, 0]
      components:
        - BoxCollider: {center: [0, -0.5, 11], size: [6, 1, 22], material: {staticFriction: 0.2}}
  )",
        {.spawn = {0, 10, -1}});
  pilot.Walk({0, 1}, 1.5f);
  player().JetpackFuel = 50;
  // Pulling back must not slow the slide: the speed expected below, 0.346 / 0.3 or about 1.15, has
  // no term for the pad.
  headset.Touch({0, -1});
  Run(1);
  // The level part of the slide vector, times 1 - friction, against the damping.
  const float push = std::sin(30 * kDegToRad) * std::cos(30 * kDegToRad) * 0.8f;
  EXPECT_NEAR(MeasureVelocity(1).z, push / 0.3f, 0.05);
  EXPECT_EQ(player().JetpackFuel, 50);

  headset.Untouch();
  EXPECT_TRUE(RunUntil([] { return player().JetpackFuel == 100; }, 20));
  EXPECT_NEAR(Pilot::Feet().y, 0, 0.1);
}

TEST_P(LocomotionTest, FallsNoFasterThanTerminalSpeedAndIsCushionedNearTheGround) {
  Start("- {name: Tower, position: [0, 5, 0], scale: [2, 10, 2], components: [BoxCollider]}",
        {.spawn = {0, 10, 0}});
  pilot.Walk({0, 1}, 1);
  EXPECT_EQ(player().CurState(), State::kFalling);
  Run(1);
  EXPECT_NEAR(MeasureVelocity(1).y, -kTerminalSpeed, 0.01);

  float lastSpeed = 0;
  ASSERT_TRUE(RunUntil([&] {
    // Read only while airborne, so that it keeps the speed just before contact and not the one
    // after landing.
    if (!player().Controller->grounded()) lastSpeed = -player().Velocity.y;
    return player().CurState() == State::kOnGround;
  }));
  // At contact the cushion balances gravity when 1.5 x speed is 1, and it gets most of the way.
  EXPECT_GT(lastSpeed, 1 / 1.5f);
  EXPECT_LT(lastSpeed, 0.9f);
}

TEST_P(LocomotionTest, FliesWithABoostUntilTheTankIsDryAndRefillsAfterTheCoolDown) {
  Start();
  headset.Hold(Button::kTouchpad);
  Run(0.2f);
  EXPECT_EQ(player().CurState(), State::kJetPack);
  EXPECT_NEAR(player().JetpackForce, 12 * (0.00035 + 0.001375), 1e-5);
  Run(0.8f);
  // Fuel burns at 37.5 a second, so a full tank lasts about 2.67 s, and the 2.8 s of holding in
  // all outlasts it.
  EXPECT_NEAR(player().JetpackFuel, 100 - 60 * 0.625, 0.01);
  // The boost ends on a whole frame: after 15 or 16 ticks.
  EXPECT_NEAR(player().JetpackForce, 60 * 0.00035 + 15.5 * 0.001375, 0.0007);
  EXPECT_TRUE(player().JetpackFuelMeter->IsFadedIn());
  EXPECT_NEAR(player().JetpackFuelMeter->FuelMeterImage->fillAmount, 0.625, 0.001);

  Run(1.8f);
  EXPECT_EQ(player().CurState(), State::kFalling);
  EXPECT_EQ(player().JetpackDebugState, "OFF, No Fuel");
  ASSERT_TRUE(RunUntil([] { return player().Velocity.y <= 0; }));
  EXPECT_NEAR(Pilot::Feet().y, 10.8, 0.3);

  // The cool-down counts from the release, not from when the fuel ran out.
  headset.Release(Button::kTouchpad);
  Run(10.2f);
  EXPECT_EQ(player().CurState(), State::kOnGround);
  EXPECT_EQ(player().JetpackFuel, 0);
  Run(0.5f);
  // On the ground fuel returns at 120 a second, so 54 units at 10.7 s mean that refilling began
  // about 10.25 s after the release.
  EXPECT_NEAR(player().JetpackFuel, 0.45 * 60 * 2, 2.1);
  Run(1.1f);
  EXPECT_EQ(player().JetpackFuel, 100);
  EXPECT_FALSE(player().JetpackFuelMeter->object().activeSelf());
}

TEST_P(LocomotionTest, InTheAirItRefillsSlowlyAndBrakesAFallHarder) {
  Start();
  // Has to follow Start, which sets this field too.
  player().JetpackCoolDownValue = 0.5f;
  pilot.Fly(2.5f);
  Run(2);
  const float fuel = player().JetpackFuel;
  Run(1);
  EXPECT_NEAR(player().JetpackFuel - fuel, 60 * 0.33, 0.01);

  ASSERT_FLOAT_EQ(player().JetpackForce, -0.0375f);
  headset.Hold(Button::kTouchpad);
  Run(0.5f);
  EXPECT_EQ(player().CurState(), State::kJetPack);
  // Half a second is 30 ticks, which gives -0.0165. Each tick adds 0.0007, twice the 0.00035 of
  // the climb from the ground, and no boost is counted.
  EXPECT_NEAR(player().JetpackForce, -0.0375 + 30 * 0.0007, 1e-5);
}

TEST_P(LocomotionTest, TheBodyFollowsAHeadThatLeansFarWithoutMovingTheView) {
  Start();
  pilot.Face(0, 70);
  headset.input.headPosition = {0.2f, 0, 0};
  Run(1);
  EXPECT_NEAR(Pilot::Feet().x, 0, 1e-4);
  pilot.Face(0, 0);
  headset.input.headPosition = {0.6f, 0, 0};
  Run(1);
  // The body stops short of the head by the root of the frame time: 0.129 at 60 frames per second,
  // so x is about 0.471, and 0.183 at 30, so about 0.417.
  EXPECT_NEAR(Pilot::Feet().x, 0.6 - std::sqrt(frameTime), frameTime);
  EXPECT_NEAR(Pilot::Eye().x, 0.6, 1e-3);
}

TEST_P(LocomotionTest, AFrameWithoutTimeChangesNothing) {
  Start();
  pilot.Walk({0, 1}, 1);
  const Vec3 feet = Pilot::Feet();
  const Vec3 velocity = player().Velocity;
  frameTime = 0;
  Step(3);
  EXPECT_LT(Distance(Pilot::Feet(), feet), 1e-4f);
  // Exact equality also catches a velocity divided by the zero frame time, since NaN equals
  // nothing.
  EXPECT_EQ(player().Velocity, velocity);
}

TEST_P(LocomotionTest, ReachesAHighLedgeAcrossAGap) {
  // The top is at y 6, the height given to FlyTo. Yaw 200 starts the player facing away from the
  // ledge.
  Start("- {name: Ledge, position: [9, 3, 9], scale: [4, 6, 4], components: [BoxCollider]}",
        {.yaw = 200});
  EXPECT_TRUE(pilot.WalkTo({-2, 0, 1}));
  EXPECT_TRUE(pilot.FlyTo({9, 6, 9}));
}

}  // namespace
}  // namespace lodestone
