/*
 * Tests moving bodies with telekinesis: lifting and carrying a free block, driving a rider along a
 * rail, a grab started by a script, and charged shots. The player tests grab a body, steer it with
 * the pad and let go, reading the body's position and the artifact's state. The last two tests
 * load bare scenes without a player, where components work through state machine variables and
 * mouse input.
 */
#include "game/artifact/shots/telekinesis.h"

#include "engine/paths/path_mover.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "game/framework/game_controller.h"
#include "support/artifact_test.h"
#include "support/screenshot.h"

namespace lodestone {
namespace {

using TelekinesisTest = ArtifactTest;

constexpr const char* kBlock = R"(
    - {template: templates/artifact/telekinesis_object.yaml, name: Block, position: [0, 0.5, 6]}
)";

TEST_F(TelekinesisTest, ItLiftsPushesAndDropsAFreeBody) {
  StartLevel(std::string(kBlock) + kDaylight);
  ASSERT_TRUE(pilot.Grab(At("Block")));
  Run(1.5f);
  // The block starts at 0.5 and rises by itself once grabbed, before any input.
  EXPECT_GT(At("Block").y, 0.75f);
  EXPECT_TRUE(artifact().TKBeam->activeSelf());
  Screenshot("telekinesis");

  ASSERT_TRUE(pilot.RaiseTo(3));
  ASSERT_TRUE(pilot.CarryTo({3, 0, 9}));
  // CarryTo steers over the ground, and the block keeps the height that RaiseTo gave it.
  EXPECT_THAT(At("Block"), IsWithin(0.5f, Vec3(3, 3, 9)));
  EXPECT_THAT(Pilot::Feet(), IsWithin(0.1f, kZero)) << "the pad moves the block alone";

  pilot.LetGo();
  Run(1.5f);
  EXPECT_EQ(state(), State::kAttached);
  EXPECT_FALSE(artifact().TKBeam->activeSelf());
  EXPECT_THAT(At("Block"), IsWithin(0.4f, Vec3(3, 0.5f, 9)));
}

TEST_F(TelekinesisTest, WallsAndTheHeightLimitHoldAgainstIt) {
  StartLevel(R"(
    - template: templates/artifact/telekinesis_object.yaml
      name: Block
      position: [0, 0.5, 6]
      components: [{OutlineOnGaze: {EnforceTKHeightLimit: true, TKHeightLimit: 1}}]
    - {name: Wall, position: [0, 3, 9], scale: [8, 6, 1], components: [BoxCollider]}
  )");
  ASSERT_TRUE(pilot.Grab(At("Block")));
  // Giving up after the 3 s is the expected result, as the limit keeps the block from getting
  // there.
  EXPECT_FALSE(pilot.RaiseTo(3, 3));
  EXPECT_LT(At("Block").y, 1.8f);
  EXPECT_FALSE(pilot.CarryTo({0, 0, 12}, 4));
  // The wall's near face is at 8.5 and the block reaches 0.5 from its centre, so it stops at 8.
  EXPECT_NEAR(At("Block").z, 8, 0.15f);
}

TEST_F(TelekinesisTest, ItDrivesARiderAlongItsPath) {
  StartLevel(R"(
    - {name: Rail, components: [{CardinalPath: {nodes: [[0, 1, 6], [12, 1, 6]]}}]}
    - template: templates/artifact/telekinesis_object.yaml
      name: Rider
      components: [{PathSpeedMover: {path: ../Rail, speed: 0}}]
      position: [0, 1, 6]
  )");
  ASSERT_TRUE(pilot.Grab(At("Rider")));
  // The rail runs along x, so pushing forward has no part along it and the rider stays put.
  pilot.Walk({0, 1}, 1);
  EXPECT_THAT(At("Rider"), IsWithin(0.01f, Vec3(0, 1, 6)));
  pilot.Walk({1, 0}, 2);
  // A full stroke on a mass of 1 settles where the push and the damping balance.
  const GameController& game = *GameController::Instance;
  const float top = game.TKMoveAccel / game.TKMoveDamp;
  EXPECT_NEAR(Get<PathSpeedMover>("Rider").speed, top, 0.1f);
  // The speed nears its top as top * (1 - e^(-damp * t)). Summed over 2 s, that gives about top *
  // (2 - 1 / damp), once the exponential has died away.
  EXPECT_THAT(At("Rider"), IsWithin(0.3f, Vec3(top * (2 - 1 / game.TKMoveDamp), 1, 6)));
  pilot.LetGo();
  EXPECT_EQ(Get<PathSpeedMover>("Rider").speed, 0);
}

TEST_F(TelekinesisTest, AScriptedGrabCannotBeLetGoAndPullsWithThePad) {
  StartLevel(kBlock);
  artifact().TriggerTK(&Find("Block"));
  ASSERT_TRUE(Becomes(State::kTK));
  // The player's release must not end a grab that a script began; StopTK below does.
  pilot.LetGo();
  EXPECT_EQ(state(), State::kTK);
  pilot.Walk({0, 1}, 1);
  // The block started at 6, so pushing the pad forward has brought it nearer to the player.
  EXPECT_LT(At("Block").z, 5);

  player().StopTK();
  ASSERT_TRUE(Becomes(State::kAttached));
  // Must not stay set, or it would carry over to the next ordinary grab.
  EXPECT_FALSE(artifact().RotateTKControls);
}

TEST_F(TelekinesisTest, AChargedShotPushesAndPullsTaggedBodies) {
  LoadScene(R"(
objects:
  - name: Shooter
    components:
      - StateMachine: {name: Telekinesis - Pull, variables: {getTKpowerChargeMeter: 0.0}, states: {Idle: {}}}
      - Telekinesis: {TKPullFSM: ., TkshotLocation: ., TKpowerChargeMeter: 50}
      - TKPullEffectControl: {goWithFSM: ., lightEffect: Glow, sphereEffect: Glow}
    children: [{name: Glow, components: [Light]}]
  - name: Crate
    tag: TK Object
    position: [0, 0, 5]
    components:
      - BoxCollider
      - Rigidbody: {useGravity: false, mass: 10}
      - StateMachine: {states: {Still: {on: {Animate: Moved}}, Moved: {}}}
  - {name: Untagged, position: [0, 0, 9], components: [BoxCollider, {Rigidbody: {useGravity: false}}]}
)");
  Step(2);
  // The machine's variable starts at 0, so a glow of 0.5 shows that the charge of 50 has come
  // through. The size is 0.98 above the intensity.
  EXPECT_FLOAT_EQ(Get<Light>("Glow").intensity, 0.5f);
  EXPECT_FLOAT_EQ(Find("Glow").localScale().x, 1.48f);

  Get<Telekinesis>("Shooter").Shot(50);
  Step(2);
  // A force of 1000 for one step of 0.02 s on a mass of 10 gives 2 m/s.
  EXPECT_NEAR(Get<Rigidbody>("Crate").velocity().z, 1000 * 0.02f / 10, 0.01f);
  Get<Telekinesis>("Shooter").ShotPull(100);
  Step(2);
  // The crate ends at -1 and not at 2 - 1 = 1, so the pull does not add to the speed left by the
  // push.
  EXPECT_NEAR(Get<Rigidbody>("Crate").velocity().z, -500 * 0.02f / 10, 0.01f);
  EXPECT_EQ(StateOf("Crate"), "Moved");
  // This body has a collider and a rigidbody too; what it lacks is the tag.
  EXPECT_EQ(Get<Rigidbody>("Untagged").velocity(), kZero);
}

TEST_F(TelekinesisTest, APushShowsItsChargeOnlyWhileItsButtonIsHeld) {
  LoadScene(R"(
objects:
  - name: Shooter
    components:
      - StateMachine: {name: Telekinesis - Push, variables: {getTKpowerChargeMeter: 80.0}, states: {Idle: {}}}
      - TKEffectControl: {goWithFSM: ., lightEffect: Glow, sphereEffect: Glow, TKButton: Fire2}
    children: [{name: Glow, components: [Light]}]
)");
  Find("Shooter").SendMessage("SetToZero");
  Step(2);
  EXPECT_EQ(Get<Light>("Glow").intensity, 0);
  EXPECT_EQ(Find("Glow").localScale(), kZero);

  // The charge has been 80 all along. The right button, Fire2, is what lets it show.
  headset.input.mouseButtons.set(static_cast<size_t>(MouseButton::kRight));
  Step(2);
  EXPECT_FLOAT_EQ(Get<Light>("Glow").intensity, 0.8f);
  EXPECT_FLOAT_EQ(Find("Glow").localScale().x, 1.78f);
}

}  // namespace
}  // namespace lodestone
