/*
 * Builds a walkable mesh over a small yard and sends one agent across it. The yard has a floor, a
 * wall to walk round and an island that cannot be reached. The mesh is built in the background
 * after the scene loads, so tests let time pass, or wait for building to end, before they rely on
 * paths.
 */
#include "engine/navigation/navigation.h"

#include <gmock/gmock.h>

#include "engine/navigation/nav_mesh_agent.h"
#include "support/engine_test.h"

namespace lodestone {
namespace {

// The floor reaches 20 from the centre and the island starts at x = 23, which leaves a gap of 3.
// The wall covers x from -6 to 6.
constexpr const char* kYard = R"(
  objects:
    - {name: Floor, position: [0, -0.5, 0], scale: [40, 1, 40], components: [BoxCollider]}
    - {name: Wall, position: [0, 1.5, 0], scale: [12, 3, 1], components: [BoxCollider]}
    - {name: Island, position: [27, -0.5, 0], scale: [8, 1, 8], components: [BoxCollider]}
    - name: Walker
      position: [0, 0, -8]
      components: [NavMeshAgent: {speed: 4, stoppingDistance: 0.2}]
)";

class NavigationTest : public EngineTest {
 protected:
  NavigationTest() {
    // The four spaces line this item up with the objects of kYard, so it joins the same list.
    LoadScene(std::string(kYard) + "    - {name: Mesh, components: [NavMeshSurface]}");
  }

  static NavMeshAgent& agent() { return Get<NavMeshAgent>("Walker"); }
  static Vec3 Position() { return Find("Walker").position(); }
  // Slightly more than the stopping distance of 0.2, since the agent may halt that far short of
  // its goal.
  static bool At(Vec3 point) { return Distance(Position(), point) < 0.25f; }
};

TEST_F(NavigationTest, AnAgentWalksRoundAnObstacleAtItsSpeed) {
  const Vec3 goal{0, 0, 8};
  EXPECT_TRUE(agent().isOnNavMesh()) << "the mesh is on its way";
  agent().SetDestination(goal);
  ASSERT_TRUE(RunUntil([] { return !Navigation::Get().building(); }));
  // The straight line is 16 long, so about 22 shows that the path goes round an end of the wall.
  EXPECT_NEAR(agent().remainingDistance(), 22.3f, 1.5f);

  float fastest = 0;
  EXPECT_TRUE(RunUntil([&] {
    const Vec3 at = Position();
    // These bounds are the wall's half sizes, 6 and 0.5, plus 0.5 of clearance for the walker's
    // body.
    EXPECT_TRUE(std::abs(at.x) > 6.5f || std::abs(at.z) > 1) << "in the wall";
    EXPECT_NEAR(at.y, 0, 0.12f);
    fastest = std::max(fastest, Length(agent().velocity()));
    return At(goal);
  }));
  EXPECT_NEAR(fastest, 4, 0.05f);
  EXPECT_GT(Find("Walker").forward().z, 0.5f);
  Run(1);
  EXPECT_EQ(agent().velocity(), kZero);
  EXPECT_TRUE(At(goal));
}

TEST_F(NavigationTest, AnAgentStopsResumesAndCanBePutElsewhere) {
  agent().SetDestination({15, 0, -8});
  Run(1);
  agent().Stop();
  // Gives the agent time to slow down before its resting place is noted.
  Run(1);
  const Vec3 halted = Position();
  Run(1);
  EXPECT_EQ(Position(), halted);

  Find("Walker").SetPosition({15, 0, 15});
  agent().Resume();
  Step();
  // The agent must go on from its new place and not pull the object back to where it had stopped.
  EXPECT_TRUE(At({15, 0, 15}));
  EXPECT_TRUE(RunUntil([] { return At({15, 0, -8}); }));
}

TEST_F(NavigationTest, GoalsAndSamplesLandOnTheNearestGround) {
  Run(0.5f);
  agent().SetDestination({27, 0, 0});
  EXPECT_NEAR(agent().destination().x, 18.7f, 0.5f) << "the shore facing the island";

  const Navigation& navigation = Navigation::Get();
  // The ground is 9 below the point, so a reach of 10 finds it and a reach of 8 does not.
  EXPECT_LT(Distance(navigation.SamplePosition({5, 9, 10}, 10).value(), {5, 0, 10}), 0.15f);
  EXPECT_FALSE(navigation.SamplePosition({5, 9, 10}, 8));

  Destroy(&Find("Mesh"));
  Run(0.5f);
  EXPECT_FALSE(agent().isOnNavMesh());
  EXPECT_EQ(agent().velocity(), kZero);
}

TEST_F(NavigationTest, ASurfaceWithoutGroundIsReported) {
  LoadScene("objects: [{name: Void, components: [NavMeshSurface]}]", "Empty");
  Run(0.5f);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("no solid collider")));
  // A failed build has to end as well, or code that waits for building to finish would hang.
  EXPECT_FALSE(Navigation::Get().building());
}

}  // namespace
}  // namespace lodestone
