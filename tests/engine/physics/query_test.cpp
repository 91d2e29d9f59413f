/*
 * Puts a few colliders in front of a ray and checks what physics queries report about them:
 * distance, normal, order, texture coordinates and the triangles of the scenery. Most expectations
 * follow from the sizes in the scene text. No test steps the engine, so the queries must see
 * objects as they are at the moment of the call, right after loading or a change.
 */
#include <gmock/gmock.h>

#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "support/engine_test.h"

namespace lodestone {
namespace {

using QueryTest = EngineTest;

std::string NameOf(const std::optional<RaycastHit>& hit) {
  return hit ? hit->collider->object().name() : "nothing";
}

TEST_F(QueryTest, RaysMeetEachShapeExactlyAndNeverFromInside) {
  // The shapes are centred on z = 10, so a half depth of 2 gives 8. The turned box has its length
  // of 6 along the ray and gives 10 - 3 = 7. The ray passes 0.6 above the centre of the sphere,
  // where half the chord is 0.8, which gives 9.2 and the normal (0, 0.6, -0.8). The mirrored cube
  // must still face the ray.
  const struct {
    const char* object;
    float distance;
    Vec3 normal;
  } cases[] = {
      {"scale: [2, 2, 4], components: [BoxCollider]", 8, {0, 0, -1}},
      {"rotation: [0, 90, 0], components: [{BoxCollider: {size: [6, 2, 2]}}]", 7, {0, 0, -1}},
      {"components: [{SphereCollider: {radius: 1, center: [0, -0.6, 0]}}]", 9.2f, {0, 0.6f, -0.8f}},
      {"rotation: [90, 0, 0], components: [{CapsuleCollider: {height: 4}}]", 8, {0, 0, -1}},
      {"scale: [-2, 2, 4], components: [{MeshCollider: {mesh: cube}}]", 8, {0, 0, -1}},
      {"scale: 2, components: [{MeshCollider: {mesh: cube, convex: true}}]", 9, {0, 0, -1}},
  };
  for (const auto& [object, distance, normal] : cases) {
    SCOPED_TRACE(object);
    Restart();
    LoadScene(fmt::format("objects: [{{name: Shape, position: [0, 0, 10], {}}}]", object));
    // The direction is 3 long, yet the distance must come out in world units and not in multiples
    // of it.
    const std::optional<RaycastHit> hit = Physics::Raycast({kZero, kForward * 3.0f});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, distance, 0.006f);
    EXPECT_NEAR(hit->point.z, distance, 0.006f);
    EXPECT_LT(Distance(hit->normal, normal), 0.01f);
    EXPECT_FALSE(Physics::Raycast({kZero, kForward}, distance - 0.02f));
    // Starts 0.1 behind the surface that was hit, so neither that face nor the far one may be
    // reported from within.
    EXPECT_FALSE(Physics::Raycast({{0, 0, distance + 0.1f}, kForward}));
    EXPECT_FALSE(Physics::Raycast({{1.1f, 0, 0}, kForward}));
  }
}

TEST_F(QueryTest, RaysFilterByLayerAndTriggerAndSeeTheLatestTransforms) {
  LoadScene(R"(
objects:
  - {name: Wall, position: [0, 0, 9], layer: World, components: [BoxCollider]}
  - {name: Unseen, position: [0, 0, 3], layer: Ignore Raycast, components: [BoxCollider]}
  - name: Holder
    children: [{name: Volume, position: [0, 0, 6], components: [{BoxCollider: {isTrigger: true}}]}]
)");
  // The default ray starts at the origin and runs along z. Queries include triggers and leave out
  // the layer Ignore Raycast unless told otherwise.
  const Ray ray;
  EXPECT_EQ(NameOf(Physics::Raycast(ray)), "Volume");
  EXPECT_EQ(NameOf(Physics::Raycast(ray, 20, Physics::kRayLayers, Triggers::kIgnore)), "Wall");
  EXPECT_EQ(NameOf(Physics::Raycast(ray, 20, LayerMask::All())), "Unseen");
  EXPECT_EQ(NameOf(Physics::Raycast(ray, 20, LayerMask::Of("World"))), "Wall");
  // A ray without a direction or with a value that is not finite finds nothing.
  EXPECT_FALSE(Physics::Raycast({kZero, kZero}));
  EXPECT_FALSE(Physics::Raycast({{NAN, 0, 0}, kForward}));

  std::vector<RaycastHit> hits;
  Physics::RaycastAll(ray, hits);
  EXPECT_THAT(hits, testing::ElementsAre(testing::Field(&RaycastHit::distance, 5.5f),
                                         testing::Field(&RaycastHit::distance, 8.5f)));
  Physics::SphereCastAll({{1.1f, 0, 0}, kForward}, 1, hits);
  ASSERT_EQ(hits.size(), 2u);
  // The sphere's path runs 0.6 beside the edge of the box at x = 0.5, so a sphere of radius 1
  // touches it 0.8 early. The call replaces the earlier hits in the vector.
  EXPECT_NEAR(hits[0].distance, 5.5f - 0.8f, 0.002f);

  Find("Holder").SetPosition({5, 0, 0});
  EXPECT_EQ(NameOf(Physics::Raycast(ray)), "Wall");
  // Eleven times as wide around x = 5, the volume spans -0.5 to 10.5 and is back in the ray's way.
  Find("Holder").SetLocalScale({11, 1, 1});
  EXPECT_EQ(NameOf(Physics::Raycast(ray)), "Volume");
  Find("Volume").SetLayer(kIgnoreRaycastLayer);
  Get<Collider>("Wall").SetEnabled(false);
  EXPECT_EQ(NameOf(Physics::Raycast(ray)), "nothing");
}

TEST_F(QueryTest, ARayReadsAMeshsTextureCoordinates) {
  LoadScene(
      "objects: [{name: Slate, position: [0, 0, 5], scale: [4, 2, 1], components: "
      "[{MeshCollider: {mesh: quad}}]}]");
  const std::optional<RaycastHit> hit = Physics::Raycast({{1, -0.8f, 0}, kForward});
  ASSERT_TRUE(hit);
  // The slate is 4 by 2, so the coordinates are (1 + 2) / 4 = 0.75 and (-0.8 + 1) / 2 = 0.1.
  EXPECT_NEAR(hit->textureCoord.x, 0.75f, 1e-3f);
  EXPECT_NEAR(hit->textureCoord.y, 0.1f, 1e-3f);
}

TEST_F(QueryTest, StaticTrianglesEncloseTheSceneryAndNothingElse) {
  LoadScene(R"(
objects:
  - {name: Box, position: [3, 0, 0], rotation: [10, 20, 0], scale: [1, 2, 3], components: [BoxCollider]}
  - {name: Mirrored, scale: [-1, 2, 1], components: [{MeshCollider: {mesh: cube}}]}
  - {name: Ball, position: [0, 9, 0], components: [SphereCollider]}
  - {name: Volume, components: [{BoxCollider: {isTrigger: true}}]}
  - {name: Crate, components: [BoxCollider, Rigidbody]}
)");
  const std::vector<Vec3> corners = Physics::StaticTriangles(Find("Box").scene());
  float volume = 0;
  for (size_t i = 0; i < corners.size(); i += 3) {
    // Adds the signed volume of the tetrahedron between the origin and each triangle. The sum is
    // the enclosed volume only if the surfaces are closed and wound the same way, so a mirrored
    // cube with its winding left reversed would take 2 away.
    volume += Dot(corners[i], Cross(corners[i + 1], corners[i + 2])) / 6;
  }
  // The box holds 1 * 2 * 3 = 6, the mirrored cube 2 and the ball about 0.52. The trigger and the
  // crate would add 1 each if they were counted.
  EXPECT_NEAR(volume, 6 + 2 + 0.5f, 0.1f);
}

}  // namespace
}  // namespace lodestone
