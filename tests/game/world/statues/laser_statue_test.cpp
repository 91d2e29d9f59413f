/*
 * Builds small scenes from YAML, walks a simulated player through them with `pilot`, and checks
 * how laser statues, their bolts, their group and a separate beam respond. Many tests share one
 * scene with a single statue in a group called Statues; the others write their own to isolate a
 * single rule. Game time moves on through calls such as `Run` and `RunUntil`, so the order of
 * walking, waiting and checking is part of what each test proves. Results are read from the
 * statue's flags, the bolts in the scene, the state machines and the direction of the heads.
 */
#include "game/world/statues/laser_statue.h"

#include "engine/animation/animation.h"
#include "engine/particles/particle_renderer.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "game/world/statues/laser_projectile.h"
#include "game/world/statues/laser_statue_manager.h"
#include "support/artifact_test.h"
#include "support/screenshot.h"

namespace lodestone {
namespace {

using PlayerState = PlayerController::State;

// The helpers look their objects up again on each call and keep nothing between them. `statue()`
// needs an object named Statue, so tests whose statues are called A and B fetch them by path
// instead.
class LaserStatueTest : public ArtifactTest {
 protected:
  /// The statue faces the player from 16 m: just beyond the reach of its lasers.
  void StartWithStatue(const std::string& more = {}, std::string_view kind = "statue",
                       std::string_view fields = "") {
    // Doubled braces come out of the formatting as single ones, and the two plain pairs take
    // `kind` and `fields`: "Broken: true" ends up as {LaserStatue: {Broken: true}}. `more` is
    // joined on afterwards, so its braces are written singly. Script leaves Guarded only on
    // animFwd, so finding it in Free shows that the event arrived.
    StartLevel(fmt::format(R"(
    - template: templates/statues/group.yaml
      children:
        - template: templates/statues/{}.yaml
          with: {{fsm: /Script}}
          position: [0, 0, 16]
          rotation: [0, 180, 0]
          components: [{{LaserStatue: {{{}}}}}]
    - name: Script
      components: [{{StateMachine: {{states: {{Guarded: {{on: {{animFwd: Free}}}}, Free: {{}}}}}}}}]
    - template: templates/framework/checkpoint.yaml
      with: {{size: [2, 4, 2], trees: [/Statues]}}
)",
                           kind, fields) +
               more + kDaylight);
  }

  static LaserStatue& statue() { return Get<LaserStatue>("Statue"); }
  static size_t Bolts() { return Object::FindAllComponents<LaserProjectile>().size(); }
  // Returns as soon as an attack starts; a false result means that the whole seven seconds went by
  // without one.
  [[nodiscard]] bool Attacks() {
    return RunUntil([] { return statue().isAttacking(); }, 7);
  }
  [[nodiscard]] bool PlayerDies(float maxSeconds) {
    return RunUntil([] { return player().CurState() == PlayerState::kDead; }, maxSeconds);
  }
};

TEST_F(LaserStatueTest, ItSweepsSeesChargesAndKillsThePlayerWhoRespawns) {
  StartWithStatue();
  EXPECT_FALSE(Attacks());
  Screenshot("statue_sweeping");
  ASSERT_TRUE(pilot.WalkTo({3, 0, 5}));
  ASSERT_TRUE(Attacks());
  EXPECT_FALSE(statue().Scanning);
  pilot.LookAt(At("statueHead"));
  // The statue stands at z 16 and the player at (3, 0, 5), so the way to the player is (3, 0, 5 -
  // 16).
  EXPECT_LT(Angle(Find("statueHead").forward(), Vec3(3, 0, -11)), 2);
  Run(1.2f);
  Screenshot("statue_charging");

  ASSERT_TRUE(PlayerDies(3));
  EXPECT_FALSE(statue().isAttacking());
  WaitUntilReady();
  EXPECT_THAT(Pilot::Feet(), IsWithin(0.5f, kZero));
  EXPECT_TRUE(statue().Scanning);
  // Two more seconds give a late shot time to appear before the bolts are counted.
  Run(2);
  EXPECT_EQ(Bolts(), 0u);
}

TEST_F(LaserStatueTest, CoverHidesThePlayerAndStopsTheBolt) {
  StartWithStatue(R"(
    - {name: Wall, position: [0, 2, 6], scale: [3, 4, 0.5], components: [BoxCollider]}
)");
  // The wall is scaled three wide about x 0. A sight line from the statue at z 16 to z 5 passes z
  // 6 after ten elevenths of its way: for a player at x 2.4 that is x 2.18, past the wall's end,
  // and for one at x 0.5 it is 0.45, behind it.
  ASSERT_TRUE(pilot.WalkTo({0, 0, 5}));
  EXPECT_FALSE(Attacks());
  ASSERT_TRUE(pilot.WalkTo({2.4f, 0, 5}));
  ASSERT_TRUE(Attacks());
  // The player goes back behind the wall once the attack has begun, so the bolt meets the wall and
  // not the player.
  ASSERT_TRUE(pilot.WalkTo({0.5f, 0, 5}));
  ASSERT_TRUE(RunUntil([] { return Bolts() == 1; }, 3));
  EXPECT_FALSE(PlayerDies(4));
  EXPECT_TRUE(statue().Scanning);
  EXPECT_EQ(Bolts(), 0u);
}

TEST_F(LaserStatueTest, ItTracksTheArtifactForAWhileAndThenIgnoresIt) {
  StartWithStatue(R"(
    - {template: templates/artifact/well.yaml, position: [4, 2, 9]}
)");
  ASSERT_TRUE(ThrowInto("Well"));
  statue().Reset();  // It may have seen the artifact fly in.
  const auto tracking = [] { return statue().isFollowingArtifact(); };
  ASSERT_TRUE(RunUntil(tracking, 7));
  // After 4 s the statue must still follow the artifact, and after 5.1 s it must have given up. It
  // then has to ignore it for another 4.8 s, and take it up again within the 7 s after that.
  Run(4);
  EXPECT_TRUE(tracking());
  EXPECT_LT(Angle(Find("statueHead").forward(), Vec3(4, 0, -7)), 1);
  Run(1.1f);
  EXPECT_TRUE(statue().Scanning);
  EXPECT_FALSE(RunUntil(tracking, 4.8f));
  EXPECT_TRUE(RunUntil(tracking, 7));
}

TEST_F(LaserStatueTest, SmashingItsHeadPutsItOutOfActionUntilItIsReset) {
  StartWithStatue();
  // Taken while the head is still whole, to compare with where the reset puts it back.
  const Vec3 neck = At("statueHead");
  pilot.ThrowAt(neck);
  ASSERT_TRUE(RunUntil([] { return statue().Inactive; }, 3));
  EXPECT_FALSE(Find("statueHead").activeSelf());
  EXPECT_EQ(StateOf("Script"), "Free");
  EXPECT_TRUE(Becomes(State::kAttached, 0.8f));
  // Eight metres from the statue is well within its reach, so the lack of an attack comes from the
  // smashed head and not from distance. The same spot serves for the attack after the reset.
  ASSERT_TRUE(pilot.WalkTo({0, 0, 8}));
  EXPECT_FALSE(Attacks());

  Get<LaserStatueManager>("Statues").ResetAllStatues();
  ASSERT_TRUE(Attacks());
  EXPECT_THAT(At("statueHead"), IsWithin(0.001f, neck));
}

TEST_F(LaserStatueTest, PullingItsHeadOutPutsItOutOfAction) {
  StartWithStatue({}, "statue_loose_head");
  ASSERT_TRUE(pilot.WalkTo({0, 0, 1}));
  ASSERT_TRUE(pilot.Grab(At("statueHead")));
  Screenshot("statue_loose_head");
  // Grabbing alone does not disable the statue; walking sideways with the head still held pulls it
  // out.
  pilot.Walk({1, 0}, 2);
  EXPECT_TRUE(statue().Inactive);
  EXPECT_FALSE(statue().Scanning);
  EXPECT_EQ(StateOf("Script"), "Free");
}

// The hall's red light tells of a charge: a head pulled out in the middle of one takes it away,
// and it comes back with the statue.
TEST_F(LaserStatueTest, AHeadPulledOutMidChargeLeavesNoChargeLit) {
  StartWithStatue({}, "statue_loose_head");
  const auto lit = [] {
    size_t count = 0;
    for (const Light* light : Find("Statue").GetComponentsInChildren<Light>()) {
      count += light->enabled();
    }
    return count;
  };
  ASSERT_TRUE(pilot.WalkTo({0, 0, 1}));
  ASSERT_TRUE(pilot.Grab(At("statueHead")));
  statue().AttackMode(true);  // as though it had just seen the player
  Run(0.5f);
  // Some light has to be on before the head is pulled, or finding none afterwards would prove
  // nothing.
  ASSERT_GT(lit(), 0u);
  pilot.Walk({1, 0}, 2);
  ASSERT_TRUE(statue().Inactive);
  EXPECT_EQ(lit(), 0u);

  // The head is let go first, so that the reset does not put back something still held. The second
  // charge shows that the lights were not lost for good.
  pilot.LetGo();
  Get<LaserStatueManager>("Statues").ResetAllStatues();
  statue().AttackMode(true);
  Run(0.5f);
  EXPECT_GT(lit(), 0u);
}

TEST_F(LaserStatueTest, ABrokenStatueKeepsFiringAtItsTargetEvenWithoutClips) {
  StartWithStatue(R"(
    - {name: Butt, position: [9, 2, 12], scale: 2, components: [BoxCollider]}
)",
                  "statue", "Broken: true, BrokenLaserTarget: /Butt");
  auto& group = Get<LaserStatueManager>("Statues");
  // With both lists empty there is no clip to play for the shot or the hit, and firing must not
  // depend on one.
  group.SFX_Shoot.clear();
  group.SFX_ProjectileHit.clear();
  for (int shot = 0; shot < 2; ++shot) {
    ASSERT_TRUE(RunUntil([] { return Object::FindInScenes("BoltBurst"); }, 3));
    // A cube two units wide has its corners 1.73 from its centre, so 1.8 takes in a hit anywhere
    // on it.
    EXPECT_THAT(At("BoltBurst"), IsWithin(1.8f, At("Butt")));
    EXPECT_EQ(Bolts(), 0u) << "a bolt without a clip goes at once";
    // Gives this burst time to go, so that the second round waits for a new one.
    Run(1);
  }
}

TEST_F(LaserStatueTest, AStatueRejoinsTheSweepOfItsGroup) {
  StartLevel(R"(
    - template: templates/statues/group.yaml
      children:
        - {template: templates/statues/statue.yaml, name: A, position: [-5, 0, 20]}
        - {template: templates/statues/statue.yaml, name: B, position: [5, 0, 20]}
  )");
  // A second of attacking takes A out of the sweep while B carries on. The heads stand ten metres
  // apart, so their directions are compared and not a point they look at.
  Get<LaserStatue>("Statues/A").AttackMode(true);
  Run(1);
  Get<LaserStatue>("Statues/A").AttackMode(false);
  Run(0.5f);
  EXPECT_LT(Angle(Find("A/statueHead").forward(), Find("B/statueHead").forward()), 0.5f);
}

TEST_F(LaserStatueTest, AGroupIsMadeOfTheActiveStatuesBelowItWhateverItsListSaid) {
  // The list names a statue outside the group and an inactive one, and leaves out C. The group
  // must come out as A and C, in the order of its children.
  StartLevel(R"(
    - template: templates/statues/group.yaml
      components: [{LaserStatueManager: {Statues: [/Stray, /Statues/B, /Statues/A]}}]
      children:
        - {template: templates/statues/statue.yaml, name: A, position: [-5, 0, 20]}
        - {template: templates/statues/statue.yaml, name: B, position: [5, 0, 20], active: false}
        - {template: templates/statues/statue.yaml, name: C, position: [0, 0, 25]}
    - {template: templates/statues/statue.yaml, name: Stray, position: [0, 0, -30]}
  )");
  std::vector<std::string> members;
  for (const LaserStatue* member : Get<LaserStatueManager>("Statues").Statues) {
    members.emplace_back(member->object().name());
  }
  EXPECT_THAT(members, testing::ElementsAre("A", "C"));
  EXPECT_EQ(Get<LaserStatue>("Statues/A").StatueManager, &Get<LaserStatueManager>("Statues"));
}

TEST_F(LaserStatueTest, AReversedStatueRejoinsAsTheMirrorImageOfItsGroup) {
  StartLevel(R"(
    - template: templates/statues/group.yaml
      children:
        - {template: templates/statues/statue.yaml, name: A, position: [-5, 0, 20]}
        - template: templates/statues/statue.yaml
          name: B
          position: [5, 0, 20]
          components: [{LaserStatue: {ReverseScanningAnimation: true}}]
  )");
  const auto sweep = [](const char* name) { return Get<Animation>(name).defaultState(); };
  // Each statue is interrupted in turn, so both the plain and the reversed one have to find their
  // way back.
  for (const char* interrupted : {"Statues/A", "Statues/B"}) {
    Get<LaserStatue>(interrupted).AttackMode(true);
    Run(0.7f);
    Get<LaserStatue>(interrupted).AttackMode(false);
    Run(0.4f);
    const float sum = sweep("Statues/A")->time + sweep("Statues/B")->time;
    // Mirrored sweeps have times that add up to a whole number of lengths: with a length of 8,
    // times 3 and 5 give 8 and a remainder of 0. `std::remainder` measures from the nearest
    // multiple, so a sum of 15.99 gives -0.01 and not 7.99.
    EXPECT_NEAR(std::remainder(sum, sweep("Statues/A")->length()), 0, 0.02f) << interrupted;
  }
}

TEST_F(LaserStatueTest, ItsHeadWellShowsOnlyWhileThePlayerIsNear) {
  StartLevel(R"(
    - name: Statue
      position: [0, 1, 6]
      components:
        - SphereCollider: {radius: 3, isTrigger: true}
        - LaserStatue: {EnableHeadTargetOnTrigger: true}
      children: [{name: Head_GW}]
  )");
  // The scene never sets `HeadGravityWell`, so this relies on the statue having found its child
  // Head_GW by itself.
  const Object& well = *statue().HeadGravityWell;
  EXPECT_FALSE(well.activeSelf());
  ASSERT_TRUE(pilot.WalkTo({0, 0, 5}));
  EXPECT_TRUE(well.activeSelf());
  ASSERT_TRUE(pilot.WalkTo(kZero));
  EXPECT_FALSE(well.activeSelf());
}

TEST_F(LaserStatueTest, ABoltThatLandsLateDoesNotWakeItsStatue) {
  StartWithStatue();
  ASSERT_TRUE(pilot.WalkTo({0, 0, 5}));
  ASSERT_TRUE(RunUntil([] { return Bolts() == 1; }));
  // The statue is switched off while its bolt is in flight. The bolt still kills, but the hit must
  // not start the scan again, as it does for an active statue.
  statue().DeActivate();
  ASSERT_TRUE(PlayerDies(1));
  EXPECT_FALSE(statue().Scanning);
}

TEST_F(LaserStatueTest, AHeldObjectBlocksABeam) {
  StartLevel(R"(
    - template: templates/statues/beam.yaml
      position: [-4, 1.2, 8]
      components:
        - StateMachine: {states: {Lit: {on: {Blocked: Dark}}, Dark: {on: {Unblocked: Lit}}}}
    - {template: templates/artifact/telekinesis_object.yaml, name: Block, position: [-1, 0.5, 5]}
  )" + std::string(kDaylight));
  ASSERT_TRUE(pilot.Grab(At("Block")));
  ASSERT_TRUE(pilot.CarryTo({-1, 0, 8}));
  EXPECT_EQ(StateOf("LaserBeam"), "Dark");
  // The beam starts at x -4 and the block is brought to x -1, three metres along it. The ray ends
  // a little short of that, at the near side of the block.
  EXPECT_NEAR(Find("LaserBeam/Ray").localScale().x, 2.5f, 0.3f);
  Screenshot("beam_blocked");

  ASSERT_TRUE(pilot.CarryTo({-1, 0, 5}));
  EXPECT_EQ(StateOf("LaserBeam"), "Lit");
  // Once the block is out of the way the ray must return to exactly its full length, not just
  // close to it.
  EXPECT_EQ(Find("LaserBeam/Ray").localScale().x, 8);
}

TEST_F(LaserStatueTest, AScriptShapesABeamAndItsParticles) {
  LoadScene(R"(
objects:
  - name: Emitter
    components:
      - BeamScale: {LineRendererBeam: Line, EnergyGoingInPS: Motes}
      - StateMachine:
          states:
            Swell:
              steps:
                - Wait: 0.1
                - Call: {target: ., method: ChangeScale, args: [0.5, 2]}
                - Call: {target: ., method: ChangeParticleSystemScale, with: 3}
    children:
      - {name: Line, components: [LineRenderer]}
      - {name: Motes, components: [ParticleSystem, ParticleRenderer]}
)");
  // Long enough for the script's 0.1 s wait and the two calls after it. The pair in `args` arrives
  // in order, as start width and then end width, while `with` passes a single value.
  Run(0.3f);
  EXPECT_EQ(Get<LineRenderer>("Line").startWidth, 0.5f);
  EXPECT_EQ(Get<LineRenderer>("Line").endWidth, 2);
  EXPECT_EQ(Get<ParticleRenderer>("Motes").lengthScale, 3);
}

}  // namespace
}  // namespace lodestone
