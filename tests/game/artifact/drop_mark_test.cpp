#include "game/artifact/drop_mark.h"

#include "engine/physics/collider.h"
#include "support/artifact_test.h"

namespace lodestone {
namespace {

using DropMarkTest = ArtifactTest;

const DropMark& Mark() { return *Object::FindAllComponents<DropMark>().at(0); }

// A block comes to rest on the highest ground under any part of it: here a step that only one of
// its corners is over.
TEST_F(DropMarkTest, ItShowsWhereAHeldBlockComesToRestAndGoesWhenLetGo) {
  StartLevel(R"(
    - template: templates/artifact/telekinesis_object.yaml
      name: Block
      position: [0, 0.5, 6]
      components: [{Rigidbody: {freezeRotation: all}}]
    - {name: Step, position: [3.8, 0.2, 9.8], scale: [2, 0.4, 2], components: [BoxCollider]}
  )");
  EXPECT_FALSE(Mark().shown);
  ASSERT_TRUE(pilot.Grab(At("Block")));
  ASSERT_TRUE(pilot.RaiseTo(1.5f));
  ASSERT_TRUE(pilot.CarryTo({2.5f, 0, 8.5f}));
  ASSERT_TRUE(Mark().shown);
  const Vec3 landing = Mark().landing;
  EXPECT_THAT(landing, IsWithin(0.15f, Vec3(2.5f, 0.4f, 8.5f)));
  EXPECT_NEAR(Mark().object().position().y, 0.4f, 0.02f) << "drawn on the step";

  pilot.LetGo();
  Run(1.5f);
  EXPECT_FALSE(Mark().shown);
  const Bounds rest = Find("Block").GetComponent<Collider>()->bounds();
  EXPECT_NEAR(rest.min.y, landing.y, 0.02f);
  EXPECT_NEAR(rest.center().x, landing.x, 0.05f);
  EXPECT_NEAR(rest.center().z, landing.z, 0.05f);
}

// Neither a rider of a path nor a lever on its track comes down when it is let go.
TEST_F(DropMarkTest, NoneShowsUnderWhatStaysUpWhenLetGo) {
  StartLevel(R"(
    - {name: Rail, components: [{CardinalPath: {nodes: [[0, 1, 6], [12, 1, 6]]}}]}
    - template: templates/artifact/telekinesis_object.yaml
      name: Rider
      components: [{PathSpeedMover: {path: ../Rail, speed: 0}}]
      position: [0, 1, 6]
    - {template: templates/world/slide_lever.yaml, name: Lever, position: [-6, 0, 4], rotation: [0, 90, 0]}
  )");
  for (const char* held : {"Rider", "Lever/Handle"}) {
    SCOPED_TRACE(held);
    ASSERT_TRUE(pilot.Grab(At(held)));
    Run(0.5f);
    EXPECT_FALSE(Mark().shown);
    pilot.LetGo();
    Run(0.5f);
  }
}

}  // namespace
}  // namespace lodestone
