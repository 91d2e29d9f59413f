/*
 * Puts a rider on a path whose route is moved, turned and scaled, and compares its place in world
 * space with what the nodes predict. Load restarts the engine for each scene, so the mover has to
 * be taken again from its result.
 */
#include "engine/paths/path_mover.h"
#include "support/engine_test.h"

namespace lodestone {
namespace {

class PathTest : public EngineTest {
 protected:
  // The route turns local z to world x and doubles lengths, so a node at [0, 0, 3] lies at x = 5 +
  // 2 * 3 = 11.
  PathSpeedMover& Load(const std::string& path) {
    Restart();
    LoadScene(R"(objects:
- {name: Route, position: [5, 0, 0], rotation: [0, 90, 0], scale: 2, components: [{)" +
              path + R"(}]}
- {name: Rider, components: [{PathSpeedMover: {path: /Route, speed: 3, facing: along}}]})");
    return Get<PathSpeedMover>("Rider");
  }
};

TEST_F(PathTest, AMoverKeepsItsSpeedAndFacesItsWayAlongUnevenPaths) {
  for (const char* path :
       {"CardinalPath: {nodes: [[0, 0, 0], [0, 0, 0.5], [3, 1, 9], [4, 1, 10], [20, 0, 10]]}",
        "CardinalPath: {circular: true, nodes: [[0, 0, 0], [1, 0, 1], [0, 0, 7], [-4, 0, 1]]}",
        "BezierPath: {nodes: [{at: [0, 0, 0], out: [0, 0, 1]}, {at: [9, 0, 9], in: [-8, 0, "
        "0]}]}"}) {
    SCOPED_TRACE(path);
    PathSpeedMover& mover = Load(path);
    // The rider is loaded at the origin but the route starts at x = 5, so this step keeps any jump
    // onto the path out of the first stride.
    Step();
    for (int frame = 0; frame < 540; ++frame) {
      const Vec3 before = mover.object().position();
      Step();
      const Vec3 moved = mover.object().position() - before;
      ASSERT_NEAR(Length(moved) / frameTime, 3, 0.1f) << "at " << mover.distance();
      ASSERT_LT(Angle(moved, mover.object().forward()), 5);
    }
  }
}

TEST_F(PathTest, AnOpenPathEndsAndACircularOneCountsOn) {
  PathSpeedMover* mover = &Load("CardinalPath: {nodes: [[0, 0, 0], [0, 0, 3]]}");
  // Three seconds at speed 3 would cover 9, but the open path ends at 6.
  Run(3);
  EXPECT_NEAR(mover->distance(), 6, 1e-4f);
  EXPECT_LT(Distance(mover->object().position(), {11, 0, 0}), 1e-4f);
  mover->speed = -6;
  Run(1.5f);
  EXPECT_EQ(mover->distance(), 0);

  mover = &Load("BezierPath: {circular: true, nodes: [[0, 0, 0], [0, 0, 1.5], [2, 0, 0]]}");
  EXPECT_NEAR(mover->path->length(), 12, 1e-3f);
  // Two laps of 12 leave 3, the length of the first side (2 * 1.5), which is where node 1 lies.
  mover->SetDistance(27);
  EXPECT_EQ(mover->distance(), 27);
  EXPECT_LT(Distance(mover->object().position(), mover->path->NodePosition(1)), 1e-2f);
}

TEST_F(PathTest, NodesAreEditedInWorldSpaceDownToNone) {
  PathSpeedMover& mover = Load("CardinalPath: {nodes: [[0, 0, 0], [0, 0, 3]]}");
  Path& path = *mover.path;
  path.SetNodePosition(1, {5, 4, 0});
  path.InsertNode(2, {5, 10, 0});
  EXPECT_NEAR(path.length(), 10, 1e-3f);
  // Nodes 0 and 1 now coincide, so the length is already 0 once node 2 is gone.
  path.SetNodePosition(1, path.firstPoint());
  for (size_t left = 3; left-- > 0;) {
    path.RemoveNode(left);
    Step();
    EXPECT_EQ(path.length(), 0);
    EXPECT_LT(Distance(mover.object().position(), {5, 0, 0}), 1e-4f);
  }
}

TEST_F(PathTest, RotationKeyframesTurnTheirTargetUnlessTheMoverIsDisabled) {
  PathSpeedMover& mover = Load(
      "CardinalPath: {nodes: [[0, 0, 0], [0, 0, 3]], rotations: {0: [0, 0, 0], 1: [0, 0, 80]}}");
  mover.AddRotationPair(*mover.path, mover.object());
  mover.SetDistance(3);
  mover.SetEnabled(false);
  // Distance 3 of 6 gave 40 of the 80 degrees, and this move must add nothing.
  mover.SetDistance(6);
  Step();
  EXPECT_LT(Angle(mover.object().rotation(), Euler(0, 90, 40)), 0.1f);
}

}  // namespace
}  // namespace lodestone
