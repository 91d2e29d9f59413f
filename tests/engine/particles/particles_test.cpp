#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/shatter/fragment_pool.h"
#include "engine/shatter/shatterer.h"
#include "support/engine_test.h"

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
  EXPECT_NEAR(puff.particleCount(), 25, 1);
  EXPECT_EQ(Get<ParticleSystem>("Few").particleCount(), 7);
  puff.Stop();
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
  EXPECT_NEAR(buffer[0].position.y, 5, 0.2f);
  buffer[0].position = kZero;
  buffer[0].velocity = {2, 0, 0};
  buffer[1].remainingLifetime = 0;
  buffer[2].velocity.x = NAN;
  stream.SetParticles(std::span(buffer).first(3));
  Run(1);
  ASSERT_EQ(stream.particleCount(), 1);
  EXPECT_NEAR(stream.particles()[0].position.x, 2, 1e-3);
}

using Shattering = EngineTest;

TEST_F(Shattering, PiecesStartInsideTheOriginalFallAndAreSharedFromAPool) {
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
  EXPECT_EQ(shatterer.Shatter(pot), 0);
  ASSERT_EQ(std::ssize(pool.ActiveFragments()), shatterer.fragmentCount);
  for (const Object* piece : pool.ActiveFragments()) {
    EXPECT_TRUE((Bounds{{-0.5f, 2.5f, -0.5f}, {0.5f, 3.5f, 0.5f}}).Contains(piece->position()));
  }
  Run(3);
  for (const Object* piece : pool.ActiveFragments()) EXPECT_NEAR(piece->position().y, 0.25f, 0.3f);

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

}  // namespace
}  // namespace lodestone
