/*
 * Walks a player through the trigger volumes of two route templates and follows the artifact from
 * one gravity well to the next. Levels are YAML lists given to StartLevel; the pilot supplies the
 * player's input, and results are read from the wells, the artifact's state and the route
 * managers. The order of the walks matters, since a trigger sends the artifact on from the well
 * where the previous one left it. Other tests break a route off, by death, restart or a destroyed
 * object, and check that recall works again.
 */
#include "engine/animation/animation.h"
#include "game/artifact/routes/artifact_follow_manager.h"
#include "game/artifact/routes/artifact_runaway_manager.h"
#include "game/artifact/wells/gravity_well.h"
#include "game/player/player_input.h"
#include "game/world/statues/laser_statue.h"
#include "support/artifact_test.h"

namespace lodestone {
namespace {

class RouteTest : public ArtifactTest {
 protected:
  // Compares addresses, so another body caught in the well does not count. False means that
  // RunUntil gave up waiting.
  [[nodiscard]] bool ArrivesAt(const char* well) {
    return RunUntil([&] { return Get<GravityWell>(well).TrappedObject() == &artifact().object(); });
  }
};

// Ends after a complete list entry, so a test can append further objects at the same indentation.
constexpr const char* kRunaway = R"(
    - template: templates/artifact/routes/runaway.yaml
      overrides:
        GravityWells:
          children:
            - {template: templates/artifact/routes/well.yaml, name: A, position: [0, 2, 14]}
            - {template: templates/artifact/routes/well.yaml, name: B, position: [10, 5, 18]}
        PlayerTriggers:
          children:
            - {template: templates/artifact/routes/runaway_start.yaml, position: [0, 0, 4], with: {to: A}}
            - {template: templates/artifact/routes/runaway_hop.yaml, position: [0, 0, 10],
               with: {from: A, to: B}}
            - {template: templates/artifact/routes/runaway_volume.yaml, position: [10, 0, 16],
               with: {call: ReturnArtifact}}
)";

TEST_F(RouteTest, TheRunawayWaitsAtEachWellAndComesBackAtTheEnd) {
  StartLevel(kRunaway);
  ASSERT_TRUE(pilot.WalkTo({0, 0, 4}));
  ASSERT_TRUE(ArrivesAt("A"));
  // The route holds the artifact here, so the player's recall has to be refused until the last
  // trigger gives it back.
  EXPECT_FALSE(pilot.Recall());
  ASSERT_TRUE(pilot.WalkTo({0, 0, 10}));
  ASSERT_TRUE(ArrivesAt("B"));
  ASSERT_TRUE(pilot.WalkTo({10, 0, 16}));
  EXPECT_TRUE(Becomes(State::kAttached));
  EXPECT_TRUE(PlayerInput::RecallEnabled());
}

TEST_F(RouteTest, BackAtTheCheckpointTheArtifactCanBeCalledBack) {
  for (const bool death : {true, false}) {
    SCOPED_TRACE(death ? "after a death" : "after a restart");
    Restart();
    StartLevel(std::string(kRunaway) + R"(
    - {template: templates/framework/checkpoint.yaml, position: [0, 0, 0]}
    - {template: templates/player/kill_zone.yaml, position: [-6, 0, 6]}
  )");
    ASSERT_TRUE(pilot.WalkTo({0, 0, 4}));
    ASSERT_TRUE(ArrivesAt("A"));
    EXPECT_FALSE(pilot.Recall());
    if (death) {
      pilot.GlanceAt({-6, Pilot::Eye().y, 6});
      const auto dead = [] { return player().CurState() == PlayerController::State::kDead; };
      // At most 50 strides of 0.1 s, or 5 s of walking. The loop stops at death, so no stride is
      // left over to move the player after the respawn.
      for (int stride = 0; stride < 50 && !dead(); ++stride) pilot.Walk({0, 1}, 0.1f);
      ASSERT_TRUE(dead());
    } else {
      CheckPoint::RestartFromLastCheckPoint();  // As the menus do.
    }
    WaitUntilReady();
    // The checkpoint stands at the origin, so this shows that the player really went back to it
    // before recall is tried.
    EXPECT_LT(Distance(Pilot::Feet(), kZero), 2);
    EXPECT_TRUE(pilot.Recall());
  }
}

TEST_F(RouteTest, AnArtifactThatARouteLosesCanBeCalledBackAfterItsNextThrow) {
  struct Case {
    const char* going;
    bool onTheWay;  // Between the wells, in the pull of the next, rather than held by the first.
  };
  // The first two cases destroy the holding well and the whole route while the artifact rests in
  // A; the third destroys the well it is flying to.
  for (const auto& [going, onTheWay] :
       {Case{"A", false}, Case{"RunawayRoute", false}, Case{"B", true}}) {
    SCOPED_TRACE(going);
    Restart();
    StartLevel(kRunaway);
    ASSERT_TRUE(pilot.WalkTo({0, 0, 4}));
    ASSERT_TRUE(ArrivesAt("A"));
    if (onTheWay) {
      ASSERT_TRUE(pilot.WalkTo({0, 0, 10}));
      ASSERT_TRUE(Becomes(State::kThrown));
      Run(0.2f);
      // Still in flight after 0.2 s, so B is destroyed before it has caught the artifact.
      ASSERT_EQ(state(), State::kThrown);
    }
    Destroy(&Find(going));
    ASSERT_TRUE(Becomes(State::kAttached));
    // Recall is tried on a new throw because a route that dies without enabling it again would
    // leave the player unable to call the artifact back.
    pilot.ThrowAt(Pilot::Feet() + Vec3(0, 1.5f, 6));
    ASSERT_TRUE(Becomes(State::kThrown));
    EXPECT_TRUE(pilot.Recall());
  }
}

TEST_F(RouteTest, AnArtifactInFlightIsRecalledBeforeItIsDropped) {
  StartLevel(kRunaway);
  auto& route = Get<ArtifactRunawayManager>("RunawayRoute");
  // With its list of sounds empty, the route must still carry out the drop.
  route.ArtifactAudio.clear();
  pilot.ThrowAt({0, 5, -20});
  Run(0.5f);
  route.DropArtifact();
  ASSERT_TRUE(Becomes(State::kAttached));
  // The two waits add up: the artifact stays in the hand for at least 0.3 s after the catch and is
  // dropped by 0.45 s.
  EXPECT_FALSE(Becomes(State::kThrown, 0.3f));
  EXPECT_TRUE(Becomes(State::kThrown, 0.15f));
}

TEST_F(RouteTest, AVolumeForBothBodiesIsSpentOnlyOnceBothHaveBeenIn) {
  StartLevel(R"(
    - template: templates/artifact/routes/runaway.yaml
      overrides:
        PlayerTriggers:
          children:
            - {name: PlayerLamp, active: false}
            - template: templates/artifact/routes/runaway_volume.yaml
              position: [0, 0, 10]
              with: {call: EnableTrigger, argument: PlayerLamp, artifact: true, size: [6, 8, 6]}
    - {template: templates/artifact/well.yaml, position: [0, 3, 12], with: {radius: 1}}
  )");
  // Reads the lamp and then switches it off, so a result covers just the time since the previous
  // call.
  const auto called = [] {
    const bool lit = Find("PlayerLamp").activeSelf();
    Find("PlayerLamp").SetActive(false);
    return lit;
  };
  ASSERT_TRUE(ThrowInto("Well"));
  EXPECT_TRUE(called());
  ASSERT_TRUE(pilot.WalkTo({0, 0, 8}));
  EXPECT_TRUE(called());
  // Leaves the volume at z 4 and enters it again at z 8. Artifact and player have both been in by
  // now, so this entry calls nothing.
  ASSERT_TRUE(pilot.WalkTo({0, 0, 4}) && pilot.WalkTo({0, 0, 8}));
  EXPECT_FALSE(called());
}

TEST_F(RouteTest, TheFollowRoutePassesTheCrusherAndTimesTheStatue) {
  StartLevel(R"(
    - template: templates/artifact/routes/follow.yaml
      position: [0, 0, 4]
      with: {statues: ../Statues, opening: ../Crusher}
    - name: Crusher
      components: [{Animation: {clip: {tracks: {.: {position.y: {0: 0, 1: 5}}}}}}]
    - template: templates/statues/group.yaml
      children:
        - template: templates/statues/statue.yaml
          position: [20, 0, 42]
          rotation: [0, -90, 0]
          components: [{LaserStatue: {Inactive: true}}]
  )");
  ASSERT_TRUE(pilot.WalkTo({0, 0, 4}));
  ASSERT_TRUE(ArrivesAt("CrusherGW"));
  for (const auto& [z, well] :
       {std::pair(10.f, "PastCrushersGW0"), {18.f, "PastCrushersGW2"}, {26.f, "GuardianGW1"}}) {
    ASSERT_TRUE(pilot.WalkTo({0, 0, z}));
    ASSERT_TRUE(ArrivesAt(well)) << well;
  }
  // 5 is the clip's last key, at 1 s, so the crusher's animation has run to its end.
  EXPECT_EQ(At("Crusher").y, 5);

  const ArtifactFollowManager& route = Get<ArtifactFollowManager>("FollowRoute");
  EXPECT_FALSE(route.playerReadyForStatue);
  ASSERT_TRUE(pilot.WalkTo({0, 0, 34}));
  EXPECT_TRUE(route.playerReadyForStatue);
  EXPECT_FALSE(Get<LaserStatue>("Statue").Inactive);
  ASSERT_TRUE(Becomes(State::kThrown, 8));
  // Read in the frame in which the flight is first seen, because the statue's animation plays on.
  // The artifact leaves at 85% of the clip.
  EXPECT_NEAR(Get<Animation>("Statue").defaultState()->normalizedTime(), 0.85f, 0.01f);
  ASSERT_TRUE(ArrivesAt("GuardianGW2"));
  ASSERT_TRUE(pilot.WalkTo({0, 0, 48}));
  EXPECT_TRUE(Becomes(State::kAttached));
}

}  // namespace
}  // namespace lodestone
