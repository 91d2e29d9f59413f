/*
 * Plays a level with a battery, its gate, a pressure plate and a pickup worth 25 orbs, and checks
 * how orbs pass between the player's count and the battery. Each test starts through
 * StartWithBattery, then throws the artifact at the pickup or into the battery's well and lets
 * time run. Results are read from OrbCount, from the battery's drainer material, and from the
 * script's machine, which a finished fill moves from Empty to Full.
 */
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "game/artifact/orbs/battery_drain.h"
#include "game/artifact/wells/gravity_well.h"
#include "game/player/player_input.h"
#include "support/artifact_test.h"
#include "support/screenshot.h"

namespace lodestone {
namespace {

class OrbTest : public ArtifactTest {
 protected:
  void StartWithBattery(int orbs, std::string_view plate = "null") {
    // Literal braces are doubled because this text goes through fmt::format; the single pair takes
    // the plate. kDaylight is appended after formatting, so its own braces are left alone.
    StartLevel(fmt::format(R"(
    - template: templates/artifact/battery.yaml
      position: [0, 0, 9]
      with: {{orbs: 40, fsm: ../Script, plate: {}}}
      children: [{{template: templates/world/gate.yaml, name: Gate, position: [5, 0, 0]}}]
    - {{template: templates/world/pressure_plate.yaml, name: Plate, position: [0, -0.1, 0]}}
    - {{template: templates/artifact/orb_pickup.yaml, position: [-6, 3, 6], with: {{orbs: 25}}}}
    - name: Script
      components: [{{StateMachine: {{states: {{Empty: {{on: {{animFwd: Full}}}}, Full: {{}}}}}}}}]
)",
                           plate) +
               kDaylight);
    player().OrbCount = orbs;
  }

  static BatteryDrain& battery() { return Get<BatteryDrain>("Battery"); }
  static float Level() { return battery().drainerMaterial->GetFloat("_PowerIndicatorAmount"); }
  static bool ShowsRed() {
    return battery().drainerMaterial->GetColor("_EmissiveColor") == Color{1, 0, 0, 1};
  }
};

TEST_F(OrbTest, APickupStreamsOrbsIntoTheArtifactAtEveryHit) {
  StartWithBattery(0);
  // The same pickup is hit twice, 25 + 25 = 50, so a hit does not use it up. Nothing calls Recall
  // here: the artifact must return by itself.
  for (const int total : {25, 50}) {
    pilot.ThrowAt(At("OrbPickup"));
    ASSERT_TRUE(Becomes(State::kAttached));
    EXPECT_EQ(player().OrbCount, total);
    EXPECT_TRUE(artifact().isCollectingOrbs());
    Run(0.4f);
  }
  pilot.LookAt({0, 2.5f, 9});
  Screenshot("orb_stream");

  const auto particles = Get<ParticleSystem>("Artifact/OrbStream/Orbs").particles();
  ASSERT_FALSE(particles.empty());
  for (const Particle& orb : particles) EXPECT_LT(Distance(orb.position, Pilot::Eye()), 9);
  EXPECT_TRUE(RunUntil([] { return !artifact().isCollectingOrbs(); }, 6));
}

TEST_F(OrbTest, EnoughOrbsFillTheBatteryOnceAndOpenItsGate) {
  StartWithBattery(100);
  // The ray starts 2 in front of the gate and is 4 long, so it crosses the gate. It must hit now
  // and miss at the end, or the last check would prove nothing.
  const Ray throughGate{At("Gate") + Vec3(0, 1, -2), kForward};
  ASSERT_TRUE(Physics::Raycast(throughGate, 4, Physics::kRayLayers, Triggers::kIgnore));
  ASSERT_TRUE(ThrowInto("Battery/Well"));
  Run(0.6f);
  // A second trigger in mid-fill must not charge again: 100 - 40 leaves 60, while two charges
  // would leave 20.
  battery().Trigger();
  pilot.LookAt({1, 2.5f, 9});
  Screenshot("battery_filling");
  EXPECT_THAT(Level(), testing::AllOf(testing::Gt(0.4f), testing::Lt(1)));
  EXPECT_FALSE(PlayerInput::RecallEnabled());

  ASSERT_TRUE(Becomes(State::kAttached, 8));
  Run(3);
  Screenshot("battery_full");
  EXPECT_EQ(player().OrbCount, 60);
  EXPECT_EQ(Level(), 1);
  EXPECT_EQ(StateOf("Script"), "Full");
  EXPECT_TRUE(Get<GravityWell>("Battery/Well").Inactive);
  EXPECT_TRUE(PlayerInput::RecallEnabled());
  EXPECT_FALSE(Physics::Raycast(throughGate, 4, Physics::kRayLayers, Triggers::kIgnore));
}

TEST_F(OrbTest, TooFewOrbsDrainBack) {
  StartWithBattery(30);
  ASSERT_TRUE(ThrowInto("Battery/Well"));
  // 30 orbs fall short of the 40 needed, so the recall starts without the test asking for it.
  ASSERT_TRUE(Becomes(State::kRecall));
  Run(0.3f);
  EXPECT_TRUE(ShowsRed());
  EXPECT_THAT(Level(), testing::AllOf(testing::Gt(0.3f), testing::Lt(0.7f)));
  Run(1);
  EXPECT_EQ(Level(), 0);
  EXPECT_FALSE(ShowsRed());
  // The level went up and back to 0, yet the count is untouched: a failed fill costs nothing.
  EXPECT_EQ(player().OrbCount, 30);
  EXPECT_FALSE(battery().isDone());
}

TEST_F(OrbTest, SteppingOffThePlateEndsTheFillAtNoCost) {
  StartWithBattery(100, "../Plate/Body/PlayerTrigger");
  ASSERT_TRUE(ThrowInto("Battery/Well"));
  // The fill has to be under way before the player steps back, or the test would pass without ever
  // interrupting it.
  Run(0.1f);
  EXPECT_GT(Level(), 0);
  pilot.Walk({0, -1}, 1.2f);
  ASSERT_TRUE(Becomes(State::kAttached, 8));
  EXPECT_EQ(Level(), 0);
  EXPECT_EQ(player().OrbCount, 100);
  EXPECT_TRUE(PlayerInput::RecallEnabled());
}

}  // namespace
}  // namespace lodestone
