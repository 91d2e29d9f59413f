/*
 * Tests the artifact's flight from the hand and back: which swings count as throws, where they go,
 * and what brings the artifact home. Swing sets the arm's angle frame by frame where the motion
 * itself matters, while other tests let the pilot aim. Flights are judged by state, velocity and
 * nearest pass. Later tests cover scripts that take control, the change of hands, the shadow,
 * allocations and the picture. Tests that throw repeatedly recall the artifact and pause in
 * between.
 */
#include "engine/physics/rigidbody.h"
#include "game/artifact/shadow.h"
#include "game/artifact/wells/gravity_well.h"
#include "game/audio/gvr_audio_source.h"
#include "game/framework/game_controller.h"
#include "game/player/player_input.h"
#include "support/allocations.h"
#include "support/artifact_test.h"
#include "support/screenshot.h"

namespace lodestone {
namespace {

class ThrowTest : public ArtifactTest {
 protected:
  /// Pitches the arm from `from` by `perFrame` degrees a frame, holds it still for `still` more
  /// frames, and lets go in the last.
  void Swing(float from, float perFrame, int frames, int still = 0) {
    headset.controller().orientation = Euler(from, 0, 0);
    pilot.Hold();
    // Two frames with a nearly still arm keep the jump to `from` apart from the swing, so that it
    // does not count as a fast frame.
    headset.controller().orientation = Euler(from + 0.01f, 0, 0);
    Step();
    headset.controller().orientation = Euler(from, 0, 0);
    Step();
    for (int frame = 1; frame <= frames + still; ++frame) {
      // The angle stops changing after `frames`. Swing(165, -8, 7) goes from 157 to 109 degrees
      // and lets go at 109.
      const int moved = std::min(frame, frames);
      headset.controller().orientation = Euler(from + perFrame * static_cast<float>(moved), 0, 0);
      headset.Hold(Button::kTrigger, frame < frames + still);
      Step();
    }
  }

  // Measures at tenths of each frame's path, since a fast artifact could pass the point between
  // two frames. Returns infinity if nothing is in flight.
  float NearestPassOf(Vec3 point) {
    float nearest = kInfinity;
    for (Vec3 last = position(); state() == State::kThrown; last = position()) {
      Step();
      for (float t = 0; t <= 1; t += 0.1f) {
        nearest = std::min(nearest, Distance(Lerp(last, position(), t), point));
      }
    }
    return nearest;
  }

  /// From the frame in which a recall is seen to have begun.
  double SecondsToCatch() {
    const double start = Time::now();
    // A catch that takes over 1 s fails here; the time passed is returned all the same.
    EXPECT_TRUE(Becomes(State::kAttached, 1));
    return Time::now() - start;
  }
};

TEST_F(ThrowTest, ASwingThatPointsAheadFliesAsSwung) {
  StartLevel();
  // Underarm: the hand moves forwards as it passes below the elbow.
  Swing(165, -8, 7);
  ASSERT_EQ(state(), State::kThrown);
  const Vec3 velocity = artifact().Velocity();
  // 8 degrees a frame at 60 frames a second, with an arm of 0.6 m, make about 5 m/s.
  EXPECT_NEAR(Length(velocity), 8 * kDegToRad * 0.6f * 60, 0.2f);
  EXPECT_LT(Angle(velocity, kForward), 20);
  // In the frame of the release it has not yet left the hand.
  EXPECT_THAT(position(), IsWithin(0.01f, artifact().ArtifactAttach()->position()));
}

TEST_F(ThrowTest, AnyOtherSwingIsCorrectedThroughAPointAhead) {
  StartLevel();
  // One point ahead, one to the right, and one behind and to the left.
  for (const Vec3& point : {Vec3(0, 2, 6), Vec3(9, 5, 9), Vec3(-18, 1, -4)}) {
    pilot.ThrowAt(point);
    ASSERT_EQ(state(), State::kThrown);
    EXPECT_LT(NearestPassOf(point), 0.35f) << point.x;
    // Nobody recalls it here; the artifact has to come back by itself before the next throw.
    ASSERT_TRUE(Becomes(State::kAttached));
    Run(0.4f);
  }
}

// The swing's way is measured as its speed is, apart from the player's own movement: walking on
// while the hand swings down does not turn the swing into one that points ahead, and a hand that
// rested in the last frame has no way at all. Both go on the arc through the point ahead.
TEST_F(ThrowTest, WalkingOnDoesNotMakeASwingPointAhead) {
  StartLevel();
  for (const bool restsLast : {false, true}) {
    SCOPED_TRACE(restsLast ? "the hand rested in the last frame" : "the hand swung down");
    headset.Touch({0, 1});
    Run(1);
    ASSERT_GT(Length(player().Velocity), 1) << "walking";
    // Straight down from the line of sight, slower than the walk.
    const float perFrame = 2.5f;
    // About 1.6 m/s. It must be less than the walk, or adding the walk by mistake would not turn
    // the swing forwards and the test would miss it.
    ASSERT_LT(perFrame * kDegToRad * 0.6f * 60, Length(player().Velocity));
    Swing(0, perFrame, 7, restsLast ? 1 : 0);
    ASSERT_EQ(state(), State::kThrown);
    const Vec3 velocity = artifact().Velocity();
    EXPECT_GT(velocity.y, 0) << "as swung, it would leave downwards along the walk";
    headset.Untouch();
    ASSERT_TRUE(pilot.Recall());
    Run(0.5f);
  }
}

TEST_F(ThrowTest, AThrowTakesFiveFastFramesAndARelease) {
  StartLevel();
  pilot.Click();
  EXPECT_EQ(state(), State::kAttached) << "a click with a still arm";
  // About 0.6 m/s, which does not become a throw even after 20 frames.
  Swing(40, -1, 20);
  EXPECT_EQ(state(), State::kAttached) << "too slow";
  // Fast enough, but one frame short of the five.
  Swing(40, -8, 4);
  EXPECT_EQ(state(), State::kAttached) << "too short";
  pilot.LookAt({0, 1.7f, 5});
  Swing(40, -8, 5);
  EXPECT_EQ(state(), State::kThrown);
}

TEST_F(ThrowTest, AThrowFindsTheTargetedWellFromAnyDistanceAndHeight) {
  // Below is under the player's level and behind, so the floor is left out and a pillar with its
  // top at 0 carries the player.
  StartLevel(R"(
    - {template: templates/artifact/well.yaml, name: Near, position: [0, 1.5, 4]}
    - {template: templates/artifact/well.yaml, name: Far, position: [16, 2, 0]}
    - {template: templates/artifact/well.yaml, name: High, position: [-7, 12, 0]}
    - {template: templates/artifact/well.yaml, name: Below, position: [0, -7, -9]}
    - {name: Pillar, position: [0, -0.5, 0], components: [BoxCollider]}
  )",
             {.floor = false});
  for (const char* name : {"Near", "Far", "High", "Below"}) {
    ASSERT_TRUE(ThrowInto(name)) << name;
    Run(0.5f);
    EXPECT_THAT(position(), IsWithin(0.01f, At(name) + kUp * 0.07f)) << name;
    ASSERT_TRUE(pilot.Recall());
    // The well must let go of the artifact, or it would still count as trapped during the next
    // throw.
    EXPECT_EQ(Get<GravityWell>(name).TrappedObject(), nullptr);
  }
}

TEST_F(ThrowTest, EveryKindOfRecallTakesAQuarterOfASecond) {
  StartLevel();
  // The time is fixed, not the speed: from 50 m away the artifact comes home at about 200 m/s.
  const auto aQuarter = testing::DoubleNear(0.25, 0.05);

  pilot.ThrowAt({0, 8, 20});
  Run(0.3f);
  pilot.DoubleClick();
  ASSERT_EQ(state(), State::kRecall);
  EXPECT_THAT(SecondsToCatch(), aQuarter) << "by a double click";

  Run(0.4f);
  pilot.ThrowAt({0, 25, 35});
  ASSERT_TRUE(Becomes(State::kRecall, 6));
  // Nothing was pressed; passing 50 m starts the recall.
  EXPECT_NEAR(Distance(position(), player().object().position()), 50, 1);
  EXPECT_THAT(SecondsToCatch(), aQuarter) << "by distance";

  Run(0.4f);
  pilot.ThrowAt({0, 0, 4});
  const GvrAudioSource& sound = *artifact().Sphere->GetComponent<GvrAudioSource>();
  // Waits for the rolling sound first, which shows that the artifact reached the floor before it
  // came to rest.
  EXPECT_TRUE(RunUntil([&] { return sound.clip() == artifact().AudioArtifactRoll; }, 3));
  ASSERT_TRUE(Becomes(State::kRecall, 6));
  EXPECT_LT(position().y, 0.1f);
  EXPECT_THAT(SecondsToCatch(), aQuarter) << "by coming to rest";
  EXPECT_EQ(artifact().VisTransform->parent(), artifact().ArtifactAttach());
}

TEST_F(ThrowTest, DegenerateTimesAndTargetsStayFinite) {
  StartLevel(R"(
    - template: templates/artifact/well.yaml
      position: [0, 2, 8]
      components: [{GravityWell: {UseCustomTimeToHit: true, TimeToHitThrowTarget: 0}}]
  )");
  // Start and target are the same point, which must give zero and not a division by a zero length.
  EXPECT_EQ(artifact().GetTargetVelocity(kOne, kOne, false, 1), kZero);
  ASSERT_TRUE(ThrowInto("Well"));
  // A recall time of zero must still bring the artifact back and not make its speed infinite.
  GameController::Instance->timeToRecall = 0;
  EXPECT_TRUE(pilot.Recall());
}

TEST_F(ThrowTest, ScriptsCanDropCarryAndDisableIt) {
  StartLevel("- {name: Perch, position: [3, 2, 3]}");
  // With recall off, the dropped artifact stays where it lies. Otherwise it would come back once
  // it had come to rest.
  PlayerInput::EnableRecall(false);
  artifact().TriggerDrop();
  Run(3);
  EXPECT_EQ(state(), State::kThrown);
  EXPECT_THAT(position(), IsWithin(1.5f, kZero));

  artifact().TriggerRecall();
  Step();
  // One frame into the recall, so the new parent has to win over a movement already under way.
  artifact().SetExternalParent(&Find("Perch"));
  Run(0.2f);
  // Moving the perch shows that the artifact follows its parent and was not just placed there
  // once.
  Find("Perch").SetPosition({5, 2, 3});
  Run(0.2f);
  EXPECT_THAT(artifact().Sphere->position(), IsWithin(0.01f, At("Perch")));

  artifact().TriggerDisable();
  EXPECT_EQ(artifact().object().parent(), nullptr);
  // A disabled artifact has to ignore throws.
  pilot.Throw();
  EXPECT_EQ(state(), State::kDisabled);
  EXPECT_FALSE(artifact().Sphere->activeInHierarchy());
}

TEST_F(ThrowTest, ItMovesToTheOtherHandAndWaitsAfterAWarp) {
  StartLevel();
  pilot.SwitchHands();
  Run(0.5f);
  EXPECT_EQ(artifact().VisTransform->parent(), player().ArtifactAttachLeft);
  artifact().WarpedPlayer();
  // Too soon after the warp, so the throw is refused; 2 s later the same throw works.
  pilot.Throw();
  EXPECT_EQ(state(), State::kAttached);
  Run(2);
  pilot.Throw();
  EXPECT_EQ(state(), State::kThrown);
}

TEST_F(ThrowTest, TheShadowLiesOnTheGroundOrNowhere) {
  StartLevel(
      "- {name: Pillar, position: [0, -0.5, 0], scale: [4, 1, 4], components: [BoxCollider]}",
      {.floor = false});
  const Vec3 crystal = artifact().Sphere->position();
  // The shadow lies straight below the crystal, 0.007 above the ground.
  EXPECT_THAT(At("Shadow"), IsWithin(0.002f, Vec3(crystal.x, 0.007f, crystal.z)));
  EXPECT_NEAR(Shadow::Instance->GroundDelta(), crystal.y, 0.01f);
  pilot.ThrowAt({0, 2, 12});
  Run(0.5f);
  // The pillar reaches 2 m from the centre, so there is no ground under the artifact by now.
  EXPECT_EQ(Shadow::Instance->GroundDelta(), kInfinity);
}

TEST_F(ThrowTest, SteadyFramesAllocateNothing) {
  StartLevel(R"(
    - {template: templates/artifact/well.yaml, position: [0, 2, 8]}
    - {template: templates/statues/statue.yaml, position: [0, 0, 20]}
  )");
  const auto allocationsOnceSettled = [this] {
    // Allocations made while the level and the artifact settle are allowed; counting starts after
    // 7 s.
    Run(7);
    const size_t before = AllocationCount();
    Run(2);
    return AllocationCount() - before;
  };
  EXPECT_EQ(allocationsOnceSettled(), 0u) << "in the hand";
  ASSERT_TRUE(ThrowInto("Well"));
  EXPECT_EQ(allocationsOnceSettled(), 0u) << "in a well";
}

TEST_F(ThrowTest, ItIsSeenInTheHandAndInFlight) {
  StartLevel(kDaylight);
  pilot.LookAt({0, 1.2f, 8});
  Run(2);
  const Color held = Screenshot("artifact_held").AtWorld(artifact().Sphere->position());
  // Held, the artifact must look blue: clearly more blue than red at its centre.
  EXPECT_GT(held.b, held.r + 0.2f);
  pilot.Throw(9);
  Run(0.45f);
  EXPECT_GT(Screenshot("artifact_thrown").AtWorld(position()).b, 0.8f);
}

}  // namespace
}  // namespace lodestone
