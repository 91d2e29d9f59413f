/*
 * Tests what gravity wells do to the thrown artifact and to ordinary bodies: pulling in,
 * repelling, trapping, morphing and letting go. A test builds its level from YAML, has the pilot
 * throw at a point or a well, and runs the simulation until a state is reached or a time is up.
 * Becomes() and RunUntil() advance the game themselves, so the order of the checks is also the
 * order of events. Wells that get no name in the level are looked up by their template's own, such
 * as Well or TrapWell.
 */
#include "game/artifact/wells/gravity_well.h"

#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "game/artifact/wells/gravity_well_object.h"
#include "support/artifact_test.h"
#include "support/screenshot.h"

namespace lodestone {
namespace {

using GravityWellTest = ArtifactTest;

// A small body without gravity, so that a well is the only thing pulling at it. The fields go
// between the braces of GravityWellObject; by default there are none.
std::string Ball(std::string_view name, std::string_view position, std::string_view fields = "") {
  return fmt::format(R"(
    - name: {}
      position: {}
      components:
        - SphereCollider: {{radius: 0.1}}
        - Rigidbody: {{useGravity: false}}
        - GravityWellObject: {{{}}}
)",
                     name, position, fields);
}

// The well stands higher than its reach, so that the artifact, once let go, comes to rest outside
// its field, where nothing holds back the recall.
TEST_F(GravityWellTest, ItPullsInAThrowThatWouldPassAndTellsItsListeners) {
  StartLevel(R"(
    - template: templates/artifact/well.yaml
      with: {radius: 3, target: ../Listener}
      position: [2, 3.5, 10]
      components:
        - GravityWell: {DontTarget: true}
        - StateMachine: {states: {Empty: {on: {OnTrap: Full}}, Full: {on: {OnEscape: Empty}}}}
    - name: Listener
      components:
        - AR_Trigger: {OnTriggerMessage: EnableTrigger, TriggerParameter: PlayerLamp,
                       OnExitMessage: DisableTrigger, ExitParameter: PlayerLamp}
    - template: templates/artifact/routes/runaway.yaml
      overrides: {PlayerTriggers: {children: [{name: PlayerLamp, active: false}]}}
  )");
  // The aim passes 2 to the side of the well's centre, at the same height and depth, which is
  // inside its radius of 3. Only the pull can bring the artifact in.
  pilot.ThrowAt({0, 3.5f, 10});
  ASSERT_TRUE(Becomes(State::kTrapped));
  // The trap is announced in two ways: the state machine on the well receives OnTrap, and the
  // separate Listener switches on the lamp, which starts inactive.
  EXPECT_EQ(StateOf("Well"), "Full");
  EXPECT_TRUE(Find("PlayerLamp").activeSelf());
  EXPECT_GT(Get<GravityWell>("Well").wellMaterial->GetFloat("_ColorOverPower"), 8);

  // Switching the well off releases the artifact, and both listeners must hear of the escape.
  Get<GravityWell>("Well").SetInactive(true);
  EXPECT_EQ(state(), State::kThrown);
  EXPECT_EQ(StateOf("Well"), "Empty");
  EXPECT_FALSE(Find("PlayerLamp").activeSelf());
  EXPECT_FALSE(Find("Well/VFX_Attract").activeSelf());
  EXPECT_TRUE(Becomes(State::kAttached)) << "it falls, and comes back once it is at rest";
}

TEST_F(GravityWellTest, ARepellingWellTurnsTheArtifactAwayAndPushesOutWhatItHeld) {
  StartLevel("- {template: templates/artifact/well_repel.yaml, name: Well, position: [0, 3, 10]}");
  pilot.ThrowAt(At("Well"));
  // The throw travels towards +z, so a negative z velocity means that it has been turned back.
  ASSERT_TRUE(RunUntil([] { return artifact().Velocity().z < 0; }, 2));
  EXPECT_TRUE(artifact().RepelHitVFX->activeSelf());
  EXPECT_LT(position().z, 9.5f);
  ASSERT_TRUE(pilot.Recall());

  // A repelling well cannot hold anything, so it is made to attract for the second throw and then
  // switched back with the artifact inside.
  Get<GravityWell>("Well").SetAttract(true);
  ASSERT_TRUE(ThrowInto("Well"));
  Run(0.2f);
  Get<GravityWell>("Well").SetAttract(false);
  EXPECT_TRUE(RunUntil([] { return Distance(position(), At("Well")) > 2.5f; }, 0.5f));
  EXPECT_EQ(state(), State::kThrown);
}

TEST_F(GravityWellTest, ATrapSendsTheArtifactBackAfterItsDelay) {
  StartLevel("- {template: templates/artifact/well_trap.yaml, position: [0, 3, 10]}");
  ASSERT_TRUE(ThrowInto("TrapWell"));
  // Waits the full 0.8 s without seeing a recall; the next line allows 0.15 s more, which places
  // the delay between 0.8 and 0.95 s after the trapping.
  EXPECT_FALSE(Becomes(State::kRecall, 0.8f));
  EXPECT_TRUE(Becomes(State::kRecall, 0.15f));
}

TEST_F(GravityWellTest, AMorphingWellHoldsTheShapeAtItsCentre) {
  StartLevel(R"(
    - {template: templates/artifact/well_morph.yaml, name: ToLedge, position: [-4, 3, 9]}
    - {template: templates/artifact/well_morph.yaml, name: ToDagger, position: [4, 3, 9],
       with: {shape: kDagger}}
  )");
  for (const auto& [well, shape, part] : {std::tuple("ToLedge", State::kLedge, artifact().Ledge),
                                          {"ToDagger", State::kDagger, artifact().Dagger}}) {
    pilot.ThrowAt(At(well));
    ASSERT_TRUE(Becomes(shape));
    Run(1);
    // It is the part belonging to the new shape that has to sit at the centre, once it has had a
    // second to settle.
    EXPECT_THAT(part->position(), IsWithin(0.01f, At(well))) << well;
    ASSERT_TRUE(pilot.Recall());
    // The recall must empty the well as well as bring the artifact back.
    EXPECT_EQ(Get<GravityWell>(well).TrappedObject(), nullptr);
  }
}

TEST_F(GravityWellTest, OrdinaryBodiesFollowTheWellsSidesAndTheirOwnAxes) {
  // Four wells stand 10 apart, each with one ball close by, so one run covers four cases.
  StartLevel(R"(
    - {template: templates/artifact/well.yaml, name: Plain, position: [0, 5, 10]}
    - {template: templates/artifact/well.yaml, name: Level, position: [10, 5, 10]}
    - template: templates/artifact/well.yaml
      position: [20, 5, 10]
      components: [{GravityWell: {DoubleSided: false}}]
    - template: templates/artifact/well.yaml
      name: NoRamp
      position: [30, 5, 10]
      components: [{GravityWell: {TrappedDistance: 2}}]
  )" + Ball("Caught", "[1.5, 5, 10]") +
             Ball("Sliding", "[11, 6.2, 10]", "NOYForceApplied: true") +
             Ball("Underneath", "[20, 4, 10]") + Ball("AtTheEdge", "[31.9, 5, 10]"));
  Run(1);
  EXPECT_THAT(At("Caught"), IsWithin(0.01f, Vec3(0, 5.1f, 10)));
  EXPECT_EQ(Get<GravityWellObject>("Caught").TrappedInWell, &Get<GravityWell>("Plain"));
  // This ball starts 1 to the side and 1.2 above its well. NOYForceApplied keeps the height
  // exactly as it was, while x is still drawn in.
  EXPECT_FLOAT_EQ(At("Sliding").y, 6.2f);
  EXPECT_LT(At("Sliding").x, 10.9f);
  // The ball is 1 below a one-sided well. Exact equality shows that no force reached it at all,
  // not merely a weak one.
  EXPECT_EQ(At("Underneath"), Vec3(20, 4, 10));
  // It starts 1.9 from the centre, just inside the TrappedDistance of 2, and must still be brought
  // in.
  EXPECT_THAT(At("AtTheEdge"), IsWithin(0.2f, At("NoRamp")));

  // Disabling the component has to clear the ball's own reference to the well, too.
  Get<GravityWell>("Plain").SetEnabled(false);
  EXPECT_FALSE(Get<GravityWellObject>("Caught").TrappedInWell);
  Get<GravityWell>("Plain").OnTrappedExit();  // With nothing trapped, this must log no error.
}

TEST_F(GravityWellTest, AnArtifactAtRestInAFieldComesBackByItselfOnceTheWellIsSwitchedOff) {
  StartLevel(R"(
    - template: templates/artifact/well.yaml
      position: [0, 10, 8]
      with: {radius: 15}
      components: [{GravityWell: {DoubleSided: false, DontTarget: true}}]
  )");
  pilot.ThrowAt({0, 0, 8});
  ASSERT_TRUE(Becomes(State::kThrown));
  EXPECT_FALSE(Becomes(State::kRecall, 3));  // Under the well, in its field, it is left alone.
  // Makes sure that the wait above was spent inside the field; outside it, the missing recall
  // would prove nothing about the well.
  ASSERT_LT(Distance(position(), At("Well")), 15);
  // No recall is asked for here: the artifact has to return because the field is gone.
  Find("Well").SetActive(false);
  EXPECT_TRUE(Becomes(State::kAttached));
}

TEST_F(GravityWellTest, ItsModeShowsInItsColour) {
  StartLevel(R"(
    - {template: templates/artifact/well.yaml, name: Attracting, position: [-4, 2.5, 8]}
    - {template: templates/artifact/well_repel.yaml, position: [0, 2.5, 8]}
    - {template: templates/artifact/well.yaml, name: Off, position: [4, 2.5, 8], with: {inactive: true}}
    - {template: templates/artifact/orb_pickup.yaml, position: [-2, 5, 8]}
  )" + std::string(kDaylight));
  const Picture picture = Screenshot("wells");
  // Samples the picture slightly above the well's centre, at the same offset for the three wells,
  // so that their colours can be compared.
  const auto iris = [&](const char* well) { return picture.AtWorld(At(well) + kUp * 0.36f); };
  EXPECT_GT(iris("Attracting").b, iris("Attracting").r + 0.15f);
  EXPECT_GT(iris("RepelWell").r, iris("RepelWell").b + 0.15f);
  // A well that is off must show neither tint: red and blue may differ by no more than the margin
  // that the other two have to exceed.
  EXPECT_NEAR(iris("Off").r, iris("Off").b, 0.15f);
}

}  // namespace
}  // namespace lodestone
