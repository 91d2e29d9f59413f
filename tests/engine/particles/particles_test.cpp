/*
 * Checks particle counts and motion, then how an object breaks into pieces that are drawn from a
 * shared pool, settle on the ground and disappear. Shattering hides the original and activates
 * pool fragments, which the pool takes back after a timeout, on leaving the camera's view or when
 * the scene is unloaded. Tests shatter the same object again by activating it first. The last test
 * compares rendered pictures, the others positions, volumes and counts.
 */
#include "engine/particles/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/shatter/fragment_pool.h"
#include "engine/shatter/shard.h"
#include "engine/shatter/shatterer.h"
#include "support/engine_test.h"
#include "support/screenshot.h"

namespace lodestone {
namespace {

using Particles = EngineTest;

TEST_F(Particles, AreEmittedAtTheirRateUpToTheLimitAndLiveOutTheirLives) {
  LoadScene(R"(objects:
    - name: Puff
      components:
        - ParticleSystem: {looping: false, duration: 1, burst: 5, emissionRate: 20, startLifetime: 2}
      children:
        - {name: Few, components: [ParticleSystem: {emissionRate: 500, maxParticles: 7}]})");
  ParticleSystem& puff = Get<ParticleSystem>("Puff");
  Run(1.5f);
  // The burst of 5 plus 20 per second for 1 second makes 25, and with a lifetime of 2 none has
  // died yet.
  EXPECT_NEAR(puff.particleCount(), 25, 1);
  EXPECT_EQ(Get<ParticleSystem>("Few").particleCount(), 7);
  puff.Stop();
  // Stop ends emission; the particles alive live on for up to 2 seconds. It reaches the child
  // system too, which is checked below.
  Run(2.1f);
  EXPECT_FALSE(puff.isPlaying());
  EXPECT_FALSE(Get<ParticleSystem>("Few").isPlaying());
}

TEST_F(Particles, GoWhereCodeSendsThem) {
  LoadScene(R"(objects:
    - name: Stream
      position: [0, 5, 0]
      components: [ParticleSystem: {playOnAwake: false, worldSpace: true, startLifetime: 3}])");
  ParticleSystem& stream = Get<ParticleSystem>("Stream");
  stream.Emit(3);
  std::array<Particle, 8> buffer;
  ASSERT_EQ(stream.GetParticles(buffer), 3);
  // With worldSpace the positions are world ones, so they include the object's height of 5.
  EXPECT_NEAR(buffer[0].position.y, 5, 0.2f);
  buffer[0].position = kZero;
  buffer[0].velocity = {2, 0, 0};
  // A particle with no life left and one with a NaN velocity are both dropped, which leaves only
  // the first. At speed 2 it is at x = 2 after one second.
  buffer[1].remainingLifetime = 0;
  buffer[2].velocity.x = NAN;
  stream.SetParticles(std::span(buffer).first(3));
  Run(1);
  ASSERT_EQ(stream.particleCount(), 1);
  EXPECT_NEAR(stream.particles()[0].position.x, 2, 1e-3);
}

using Shattering = EngineTest;

TEST_F(Shattering, PiecesStartInsideTheOriginalFallAndAreSharedFromAPool) {
  // The floor has its own scene, so that unloading "Test" further down removes the pot and not the
  // ground.
  LoadScene(
      "objects: [{name: Floor, position: [0, -0.5, 0], scale: [60, 1, 60], components: "
      "[BoxCollider]}]",
      "Ground");
  LoadScene(R"(objects:
    - {name: Pot, position: [0, 3, 0], components: [MeshRenderer: {mesh: cube, material: materials/stone.yaml}]})");
  Object& pot = Find("Pot");
  FragmentPool& pool = FragmentPool::Get();
  const Shatterer shatterer;
  EXPECT_EQ(shatterer.Shatter(pot), shatterer.fragmentCount);
  EXPECT_FALSE(pot.activeSelf());
  // An inactive object is not shattered again, so a second hit in the same frame adds no pieces.
  EXPECT_EQ(shatterer.Shatter(pot), 0);
  ASSERT_EQ(std::ssize(pool.ActiveFragments()), shatterer.fragmentCount);
  for (const Object* piece : pool.ActiveFragments()) {
    // The pot is a unit cube centred at height 3, so it spans 2.5 to 3.5.
    EXPECT_TRUE((Bounds{{-0.5f, 2.5f, -0.5f}, {0.5f, 3.5f, 0.5f}}).Contains(piece->position()));
  }
  Run(3);
  for (const Object* piece : pool.ActiveFragments()) EXPECT_NEAR(piece->position().y, 0.25f, 0.3f);

  // Asks for more pieces than the pool holds; the number in use stops at the capacity.
  for (int i = 0; i < 6; ++i) {
    pot.SetActive(true);
    shatterer.Shatter(pot);
  }
  EXPECT_EQ(std::ssize(pool.ActiveFragments()), FragmentPool::kCapacity);
  Run(pool.timeout() + 0.1f);
  EXPECT_TRUE(pool.ActiveFragments().empty());

  pot.SetActive(true);
  shatterer.Shatter(pot);
  Scenes::Get().Unload("Test");
  Step();
  EXPECT_TRUE(pool.ActiveFragments().empty());
}

// Measures the drawn mesh in world space, not the collider, so a gap between the two shows up. A
// mesh without vertices gives infinity.
float LowestPoint(const Object& piece) {
  float lowest = kInfinity;
  for (const Vertex& vertex : piece.GetComponent<MeshRenderer>()->mesh->vertices) {
    lowest = std::min(lowest, piece.TransformPoint(vertex.position).y);
  }
  return lowest;
}

TEST_F(Shattering, PiecesLieOnTheGroundAsTheyAreDrawnAndShrinkOntoIt) {
  LoadScene(
      "objects: [{name: Floor, position: [0, -0.5, 0], scale: [60, 1, 60], components: "
      "[BoxCollider]}]",
      "Ground");
  LoadScene(R"(objects:
    - {name: Urn, position: [0, 1.5, 0], scale: [1.6, 2, 1.6], components: [MeshRenderer: {mesh: sphere, material: materials/stone.yaml}]})");
  FragmentPool& pool = FragmentPool::Get();
  Shatterer().Shatter(Find("Urn"));
  // Stops 1.5 seconds before the timeout, when the pieces should be at rest and still at full
  // size.
  Run(pool.timeout() - 1.5f);
  const std::vector<Object*> pieces = pool.ActiveFragments();
  ASSERT_FALSE(pieces.empty());
  for (const Object* piece : pieces) {
    EXPECT_NEAR(LowestPoint(*piece), 0, 0.02f);
    EXPECT_TRUE(piece->GetComponent<Rigidbody>()->isKinematic()) << "still in the dynamics at rest";
  }

  Run(1);
  for (const Object* piece : pieces) {
    EXPECT_LT(piece->localScale().x, 0.6f);
    // Scaling a piece about its own origin alone would raise its lowest point, so its position has
    // to sink as it shrinks.
    EXPECT_NEAR(LowestPoint(*piece), 0, 0.02f) << "lifted off the ground as it shrank";
  }
  Run(0.6f);
  EXPECT_TRUE(pool.ActiveFragments().empty());
}

/// Right only for a closed solid whose faces all look outwards.
float Volume(const Shard& shard) {
  const std::vector<Vertex>& v = shard.corners;
  float sum = 0;
  for (size_t i = 0; i < v.size(); i += 3) {
    // The signed volume of the pyramid from the origin to one triangle. Over a closed surface the
    // parts outside the solid cancel, while a face turned inwards would count with the wrong sign.
    sum += Dot(v[i].position, Cross(v[i + 1].position, v[i + 2].position)) / 6;
  }
  return sum;
}

TEST_F(Shattering, ACutLeavesTwoClosedSolidsEvenOfAMirroredMesh) {
  // The negative scale turns the triangles inside out, which would make the volumes negative if
  // the shard did not turn them back.
  const Mat4 mirrored = Compose({1, 2, 3}, kIdentity, {-2, 1, 1});
  const Shard block = Shard::FromMesh(*LoadAsset<Mesh>("cube"), mirrored, Color::White());
  const auto halves = block.Cut({1.5f, 2, 3}, {1, 0.3f, 0.2f});
  ASSERT_TRUE(halves);
  // The block spans x from 0 to 2 and has volume 2. The slanted plane crosses its middle line at x
  // = 1.5, so the parts measure 1.5 and 0.5; the part behind the normal comes first.
  EXPECT_NEAR(Volume(halves->first), 1.5f, 1e-3);
  EXPECT_NEAR(Volume(halves->second), 0.5f, 1e-3);
  // The plane at x = 5 misses the block, so there are no two halves to return.
  EXPECT_FALSE(block.Cut({5, 0, 0}, kRight));
}

TEST_F(Shattering, SparksAndFragmentsShowUntilTheyFadeOrLeaveTheView) {
  LoadScene(R"(objects:
    - {name: Eye, tag: MainCamera, position: [0, 1.5, -4], components: [Camera]}
    - {name: Sun, rotation: [50, -30, 0], components: [Environment, Light: {kind: Directional}]}
    - {name: Floor, position: [0, -0.5, 0], scale: [60, 1, 60], components: [BoxCollider]}
    - {name: Pot, position: [-1.5, 1, 0], components: [MeshRenderer: {mesh: cylinder, material: materials/stone.yaml}]}
    - name: Sparks
      position: [1.5, 1.5, 0]
      components:
        - ParticleSystem: {playOnAwake: false, shape: Sphere, startSize: 0.4, startLifetime: 1, color: "#40e0ff"})");
  Object& pot = Find("Pot");
  FragmentPool& pool = FragmentPool::Get();
  pool.SetDeactivateOptions(FragmentPool::Deactivate::kTimeout, FragmentPool::FadeOut::kFadeAlpha,
                            2);
  Shatterer().Shatter(pot);
  Get<ParticleSystem>("Sparks").Emit(60);
  Run(0.25f);
  const Picture burst = Screenshot("shatter");
  Run(1.25f);
  // At 1.5 of the 2 seconds the pieces are half faded. The sparks, which live 1 second, are gone
  // by now, so the next picture differs from the empty one through the fragments.
  EXPECT_NEAR(pool.ActiveFragments().at(0)->GetComponent<MeshRenderer>()->color.a, 0.5f, 0.05f);
  const Picture fading = Screenshot();
  // Passes the 2 second timeout, which leaves a bare view to compare with.
  Run(0.6f);
  const Picture empty = Screenshot();
  EXPECT_GT(burst.AtWorld({1.5f, 1.5f, 0}).b, empty.AtWorld({1.5f, 1.5f, 0}).b + 0.1f);
  EXPECT_GT(fading.Difference(empty), 0.002f);

  pool.SetDeactivateOptions(FragmentPool::Deactivate::kOutsideOfCamera,
                            FragmentPool::FadeOut::kNone, 0);
  pot.SetActive(true);
  Shatterer().Shatter(pot);
  // The eye at z = -4 still faces the pieces, so they must stay. After the half turn below they
  // are behind it, and one step is enough to remove them.
  Step(5);
  EXPECT_FALSE(pool.ActiveFragments().empty());
  Find("Eye").SetEulerAngles({0, 180, 0});
  Step();
  EXPECT_TRUE(pool.ActiveFragments().empty());
}

}  // namespace
}  // namespace lodestone
