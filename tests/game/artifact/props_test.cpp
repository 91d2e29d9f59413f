/*
 * Exercises small props in short scenes of their own: things that shatter, a cloud that refuels
 * the jetpack, a bump that pushes bodies, and tools that lay out cubes. Tests that go through
 * several cases call Restart before each, so that nothing broken or spawned earlier is counted
 * again. Breaking is seen from outside, by the prop going inactive and by fragments, dust and a
 * sound object appearing in the scenes.
 */
#include "engine/audio/audio_clip.h"
#include "engine/fsm/state_machine.h"
#include "engine/physics/rigidbody.h"
#include "game/artifact/props/explode_on_collision.h"
#include "game/artifact/props/physics_bump.h"
#include "game/framework/timer.h"
#include "support/game_test.h"
#include "support/scenery.h"
#include "support/screenshot.h"

namespace lodestone {
namespace {

using PropsTest = GameTest;

// An object of this name is in the scenes while a break sound plays, so finding it stands for
// hearing the sound.
constexpr const char* kBreakSound = "ExplodingObject_OneShotAudio";

TEST_F(PropsTest, TheThrownArtifactShattersABreakable) {
  StartLevel(std::string(kDaylight) + R"(
- template: templates/artifact/breakable.yaml
  position: [0, 2, 5]
  scale: [3, 4, 1]
  with: {script: ../Script}
  components: [{ClearExploderFragmentPool: {DeactivateSettings: Timeout, Timeout: 4}}]
- name: Script
  components: [{StateMachine: {states: {Whole: {on: {animFwd: Broken}}, Broken: {}}}}])");
  pilot.Throw();
  ASSERT_TRUE(RunUntil([] { return Get<StateMachine>("Script").IsInState("Broken"); }, 2));
  EXPECT_FALSE(Find("Breakable").activeSelf());
  EXPECT_FALSE(FragmentPool::Get().ActiveFragments().empty());
  Run(0.2f);
  Screenshot("breakable");
  for (const char* name : {kBreakSound, "BreakDust"}) EXPECT_TRUE(Object::FindInScenes(name));

  // With the 0.2 s above, this passes the pool's 4 s timeout, after which the fragments, the dust
  // and the sound object must all have gone.
  Run(5);
  EXPECT_TRUE(FragmentPool::Get().ActiveFragments().empty());
  for (const char* name : {kBreakSound, "BreakDust"}) EXPECT_FALSE(Object::FindInScenes(name));
}

TEST_F(PropsTest, OnlyTheRightContactBreaksIt) {
  // Tag and layer must both match when both are required: the stone is tagged Stone on layer
  // World, so asking for Default or for Wood each fails alone. In the last two rows the same
  // settings ignore a solid stone but break for a trigger.
  const struct {
    const char* settings;
    bool trigger;
    bool breaks;
  } kCases[] = {
      {"", false, true},
      {"", true, false},
      {"RequireTag: true, Tag: Stone, RequireLayer: true, Layer: [World]", false, true},
      {"RequireTag: true, Tag: Stone, RequireLayer: true, Layer: [Default]", false, false},
      {"RequireTag: true, Tag: Wood, RequireLayer: true, Layer: [World]", false, false},
      {"CallExplodeExternally: true, CollideWithTriggers: true", false, false},
      {"CallExplodeExternally: true, CollideWithTriggers: true", true, true}};
  for (const auto& [settings, trigger, breaks] : kCases) {
    Restart();
    LoadScene(fmt::format(R"(
objects:
  - name: Pot
    components:
      - MeshRenderer: {{mesh: cube, material: materials/stone.yaml}}
      - BoxCollider
      - ExploderObject
      - ExplodeOnCollision: {{{}}}
  - name: Stone
    tag: Stone
    layer: World
    position: [0, 1.5, 0]
    components: [Rigidbody, {{SphereCollider: {{isTrigger: {}}}}}])",
                          settings, trigger));
    // Time for the stone to drop from 1.5 onto the pot at the origin. A broken pot is inactive,
    // hence the negation below.
    Run(1);
    EXPECT_EQ(!Find("Pot").activeSelf(), breaks) << settings << ", trigger " << trigger;
  }
}

TEST_F(PropsTest, ACollectibleTakesItsSoundFromTheScenesList) {
  StartLevel(R"(
    - {name: Clips, components: [{AudioClips: {ColumnBreakSounds: [sounds/column_break_2.wav]}}]}
    - template: templates/artifact/breakable.yaml
      name: Pot
      position: [0, 1, 5]
      components: [{ExplodeOnCollision: {IsCollectible: true, Pot_CollectibleType: true}}]
    - template: templates/artifact/breakable.yaml
      name: Column
      position: [0, 1, 9]
      components: [{ExplodeOnCollision: {IsCollectible: true, Column_CollectibleType: true}}])");
  // The pot goes first because both sounds would use the same object name; after the column's, the
  // search could not show that the pot was silent.
  Get<ExplodeOnCollision>("Pot").Explode();
  EXPECT_FALSE(Object::FindInScenes(kBreakSound)) << "the list of pots is empty";
  Get<ExplodeOnCollision>("Column").Explode();
  EXPECT_TRUE(Object::FindInScenes(kBreakSound));
  EXPECT_EQ(Get<ExplodeOnCollision>("Column").ExplodeSound->name(), "column_break_2");
}

TEST_F(PropsTest, AGasCloudRefuelsThePlayerAndHoldsItsPlantsTimer) {
  StartLevel(R"(
    - name: Plant
      components: [{Timer: {masterTimer: 0.5}}]
      children:
        - {name: Cloud, components: [{SphereCollider: {isTrigger: true, radius: 3}}, GasCloud]})");
  Get<Timer>("Plant").StartTimer();
  player().JetpackFuel = 0;
  Run(0.2f);
  // Fuel comes in at 160 a second, so 0.2 s gives about 32; the bound of 28.8 allows 0.02 s of
  // delay.
  EXPECT_GE(player().JetpackFuel, 0.18f * 160);
  Run(2);
  // The tank stops at its maximum, give or take what one fixed step adds.
  EXPECT_NEAR(player().JetpackFuel, player().JetpackFuelMax, 160 * Time::kFixedStep);
  // The timer was started with 0.5 s and 2.2 s have passed, so it can only be unfinished because
  // the cloud holds it.
  EXPECT_FALSE(Get<Timer>("Plant").timerEnded);
}

TEST_F(PropsTest, ABumpShovesAFreeBody) {
  StartLevel(
      "- {name: Ball, position: [0, 0.9, 2], components: [{SphereCollider: {radius: 0.9}}, "
      "Rigidbody]}");
  player().object().AddComponent<PhysicsBump>();
  pilot.Walk({0, 1}, 2);
  EXPECT_GT(Find("Ball").position().z, 3);
}

TEST_F(PropsTest, CubeToolsFillTheirSpace) {
  AddFile("templates/cube.yaml", "{name: Cube, components: [{Rigidbody: {useGravity: false}}]}");
  // The box is 2 by 8 by 2, which makes 32 unit cubes, the last centred at 0.5, 3.5, 0.5. One
  // layer in height leaves 2 * 1 * 2 = 4, centred on y 0. The spawner counts from its own origin:
  // 2 by 3 cubes spaced 2 apart end at (1 * 2, 0, 2 * 2). A zero in any of the tested sizes makes
  // no cubes.
  const struct {
    const char* tool;
    size_t bodies;
    Vec3 last;
  } kCases[] = {
      {"CubeCreator: {cubeTemplate: templates/cube.yaml}", 32, {0.5f, 3.5f, 0.5f}},
      // The cube that the others are copied from stays.
      {"CubeCreator: {divideFactorY: 1}", 4 + 1, {0.5f, 0, 0.5f}},
      {"CubeCreator: {divideFactorZ: 0}", 0},
      {"CubeSpawner: {cube: templates/cube.yaml, sizeX: 2, sizeZ: 3, squareSize: 2}", 6, {2, 0, 4}},
      {"CubeSpawner: {cube: templates/cube.yaml, sizeX: 0}", 0}};
  frameTime = 0.001f;  // Nothing has time to fall.
  for (const auto& [tool, count, last] : kCases) {
    SCOPED_TRACE(tool);
    Restart();
    LoadScene(std::string("objects: [{name: Box, scale: [2, 8, 2], children: [{name: Tool, ") +
              "components: [{" + tool + "}]}]}]");
    Step();
    const std::vector<Rigidbody*> bodies = Object::FindAllComponents<Rigidbody>();
    ASSERT_EQ(bodies.size(), count);
    // With no bodies there is no last one, and calling back() on an empty vector is undefined.
    if (count == 0) continue;
    EXPECT_LT(Distance(bodies.back()->position(), last), 0.01f);
  }
}

}  // namespace
}  // namespace lodestone
