/*
 * Puts birds, buffalo and a gas plant into small levels and checks how they react to the player,
 * to the thrown artifact and to being saved and restored. The creatures run by themselves as
 * frames pass; a test brings about a cause, waits with a time limit and then compares place, speed
 * or state. Distances and times in the checks follow from the positions in the level text above
 * them, so the two have to be changed together.
 */
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/paths/path_mover.h"
#include "engine/physics/rigidbody.h"
#include "game/world/creatures/bird_controller.h"
#include "game/world/creatures/buffalo_controller.h"
#include "game/world/creatures/buffalo_manager.h"
#include "game/world/creatures/plant_ai.h"
#include "support/artifact_test.h"

namespace lodestone {
namespace {

using enum BuffaloController::BuffaloState;

// The path lies at the origin, so its nodes read as world positions. The text ends without a line
// break, and whatever is appended has to begin with one and be indented by four spaces.
constexpr const char* kBirdWithPath = R"(
    - {template: templates/creatures/bird.yaml, position: [0, 0, 8], with: {onPath: true, path: ../Escape}}
    - {name: Escape, components: [CardinalPath: {nodes: [[3, 0, 3], [0, 8, 20], [-30, 12, 30]]}]})";

class Creatures : public ArtifactTest {
 protected:
  static BuffaloController& buffalo() { return Get<BuffaloController>("Buffalo"); }
  [[nodiscard]] bool BuffaloBecomes(BuffaloController::BuffaloState wanted, float seconds = 10) {
    return RunUntil([wanted] { return buffalo().State == wanted; }, seconds);
  }
  // A bird that is gone is deactivated and not destroyed, so it can still be looked up by name.
  [[nodiscard]] bool BirdVanishes() {
    return RunUntil([] { return !Find("Bird").activeSelf(); }, 30);
  }
};

TEST_F(Creatures, ABirdFleesFromThePlayerAlongItsPath) {
  StartLevel(std::string(kBirdWithPath) +
             "\n    - template: templates/creatures/bird_manager.yaml");
  // With the player still at the start, the bird must stay where it is. Walking to z 4.5, which is
  // 3.5 away from it, is what sets it off.
  Run(2);
  EXPECT_THAT(At("Bird"), IsWithin(0.01f, Vec3(0, 0, 8)));
  ASSERT_TRUE(pilot.WalkTo({0, 0, 4.5f}));
  // This is the path's second node, so the bird is following the path and not just leaving.
  EXPECT_TRUE(RunUntil([] { return Distance(At("Bird"), {0, 8, 20}) < 0.5f; }));
  EXPECT_NEAR(Get<PathSpeedMover>("Bird").speed, 12, 0.3f);
  ASSERT_TRUE(BirdVanishes());
  // The bird vanishes while nearing the last node, so it may be up to 7 away from it.
  EXPECT_THAT(At("Bird"), IsWithin(7, Vec3(-30, 12, 30)));
  EXPECT_EQ(Object::FindInScenes("TRG_DisableBird"), nullptr);
}

TEST_F(Creatures, ABirdFleesFromTheArtifactToAFarPointWithNoManagerOrMover) {
  // The barest bird that can flee: a trigger and the controller, with no path, mover or manager in
  // the level.
  StartLevel(R"(
    - name: Bird
      position: [0, 1, 10]
      layer: Ignore Raycast
      components: [SphereCollider: {isTrigger: true, radius: 3}, BirdController: {CanFlee: true}])");
  pilot.ThrowAt(At("Bird"));
  ASSERT_TRUE(RunUntil([] { return Get<BirdController>("Bird").fleeing; }));
  // The first 0.9 s add no distance. In the 2 s after that the bird flies 8 a second, which makes
  // the 16 expected below.
  Run(0.9f + 2);
  EXPECT_NEAR(Distance(At("Bird"), {0, 1, 10}), 2 * 8, 0.3f);
  ASSERT_TRUE(BirdVanishes());
  // The far point differs from run to run, so a range is accepted: about 50 to 100 to either side,
  // and a height between about 26 and 51.
  EXPECT_NEAR(std::abs(At("Bird").x), 75, 25.2f);
  EXPECT_NEAR(At("Bird").y, 1 + 37.5f, 12.7f);
}

TEST_F(Creatures, ABirdThatMeetsBlackMistFallsToTheGround) {
  StartLevel(std::string(kBirdWithPath) +
             "\n    - {template: templates/creatures/black_mist.yaml, position: [0, 10, 24]}");
  ASSERT_TRUE(pilot.WalkTo({0, 0, 4.5f}));
  // The bird has to be seen in the air first. Otherwise the height of 0 checked at the end would
  // also fit one that had not taken off.
  ASSERT_TRUE(RunUntil([] { return At("Bird").y > 4; }));
  Run(6);
  EXPECT_TRUE(Find("Bird").activeSelf());
  EXPECT_NEAR(At("Bird").y, 0, 0.2f);
  // The mist hangs at z 24, past the second node at z 20, so the bird comes down before it gets
  // beyond the mist.
  EXPECT_LT(At("Bird").z, 24);
}

TEST_F(Creatures, ABuffaloUnrollsLeavesItsHoleAndWanders) {
  StartLevel(R"(
    - {template: templates/creatures/pasture.yaml, position: [0, 0, 50], with: {size: [40, 10, 40]}}
    - template: templates/creatures/buffalo.yaml
      position: [0, 0, 40]
      with: {state: kRolledUp, leavesHole: true, exit: ../Mouth}
    - {name: Mouth, position: [10, 0, 40]})");
  // A buffalo that is rolled up ignores the order to wander. It has to unroll first, which takes
  // between 5.2 and 5.4 s by the checks below.
  buffalo().SetBuffaloStateToWander();
  EXPECT_EQ(buffalo().State, kRolledUp);
  buffalo().UnRoll();
  Run(5.2f);
  EXPECT_EQ(buffalo().State, kRolledUp);
  ASSERT_TRUE(BuffaloBecomes(kExitHole, 0.2f));
  ASSERT_TRUE(BuffaloBecomes(kWander));
  EXPECT_THAT(At("Buffalo"), IsWithin(3.3f, At("Mouth")));

  float travelled = 0;
  for (int second = 0; second < 60; ++second) {
    const Vec3 before = At("Buffalo");
    Run(1);
    // The limit on a single second catches a jump, and the sum over the minute catches a buffalo
    // that stands still. The bounds are the pasture's: centre z 50 and size 40 give z 30 to 70 and
    // x -20 to 20.
    EXPECT_LT(Distance(before, At("Buffalo")), 1.6f);
    EXPECT_TRUE((Bounds{{-20, -0.3f, 30}, {20, 0.3f, 70}}).Contains(At("Buffalo")));
    travelled += Distance(before, At("Buffalo"));
  }
  EXPECT_GT(travelled, 20);
}

TEST_F(Creatures, ABuffaloFollowsTheArtifactAndChargesAfterItRoundAWall) {
  // The Watcher asks every 0.1 s whether the buffalo is in kCharge and returns to Calm if not.
  // Once it is in Alarmed it stays there, so it records a charge even if that ends before the test
  // looks.
  StartLevel(R"(
    - template: templates/creatures/pasture.yaml
    - {template: templates/creatures/buffalo.yaml, position: [0, 0, 10], with: {state: kIdle}}
    - {name: Wall, position: [0, 0.5, -6], scale: [12, 1, 1], components: [BoxCollider]}
    - {template: templates/artifact/well.yaml, name: Well, position: [0, 1.8, -14]}
    - name: Watcher
      components:
        - StateMachine:
            states:
              Calm: {steps: [Wait: 0.1, QV_GetBuffaloState: {BuffaloGO: /Buffalo/Body, BuffaloState: kCharge, isTrue: Alarmed, isFalse: Calm}]}
              Alarmed: {})");
  ASSERT_TRUE(pilot.WalkTo({0, 0, 3}));
  ASSERT_TRUE(BuffaloBecomes(kFollow));
  EXPECT_EQ(BuffaloManager::Instance->NumberOfBuffaloInFollowState(), 1);
  // The player goes ahead in short stages with a pause after each, which gives the buffalo time to
  // catch up.
  for (const float z : {1.0f, -1.0f, -3.0f}) {
    ASSERT_TRUE(pilot.WalkTo({2, 0, z}));
    Run(3);
  }
  EXPECT_THAT(At("Buffalo"), IsWithin(4.5f, Pilot::Feet()));
  EXPECT_EQ(StateOf("Watcher"), "Calm");

  ASSERT_TRUE(ThrowInto("Well"));
  float widest = 0;
  float fastest = 0;
  // The condition also gathers the extremes, once each time it is polled, before it tests for
  // arrival.
  EXPECT_TRUE(RunUntil([&] {
    widest = std::max(widest, std::abs(At("Buffalo").x));
    fastest = std::max(fastest, Length(Get<NavMeshAgent>("Buffalo").velocity()));
    return Distance(At("Buffalo"), At("Well")) < 3.3f;
  }));
  // The wall is 12 wide about x 0, so its ends are at 6 on either side. Going further out than
  // that shows that the buffalo went round it.
  EXPECT_GT(widest, 6);
  EXPECT_NEAR(fastest, 10, 0.5f);
  EXPECT_EQ(StateOf("Watcher"), "Alarmed");
  ASSERT_TRUE(pilot.Recall());
  EXPECT_NE(buffalo().State, kCharge);
}

TEST_F(Creatures, AWanderWithNoGroundToSampleKeepsItsDestination) {
  // There is no pasture in this level, so no random point can be found. The destination set
  // beforehand must then be left as it was.
  StartLevel("- {template: templates/creatures/buffalo.yaml, position: [0, 0, 40]}");
  Get<NavMeshAgent>("Buffalo").SetDestination({1, 0, 60});
  buffalo().wanderToRandomPosition();
  EXPECT_EQ(Get<NavMeshAgent>("Buffalo").destination(), Vec3(1, 0, 60));
}

TEST_F(Creatures, APlantsCloudRefuelsTheJetpackAndLastsWhileThePlayerIsInIt) {
  StartLevel(R"(
    - {template: templates/creatures/gas_plant.yaml, position: [0, 1, 9], rotation: [0, 180, 0],
       with: {lifeSpan: 2, range: 4}})");
  const PlantAi& plant = Get<PlantAi>("GasPlant");
  player().JetpackCoolDownValue = 100;
  pilot.Fly(1);
  ASSERT_TRUE(RunUntil([] { return player().CurState() == PlayerController::State::kOnGround; }));
  // The tank has to be partly used before the cloud is met, or finding it full later would prove
  // nothing.
  ASSERT_LT(player().JetpackFuel, 70);
  EXPECT_FALSE(plant.curGasCloud);

  ASSERT_TRUE(pilot.WalkTo({0, 0, 6}));
  // A copy of the handle, kept so that the test can see this very cloud go: it turns false once
  // the object is destroyed.
  const Handle<Object> cloud = plant.curGasCloud;
  ASSERT_TRUE(cloud);
  EXPECT_THAT(cloud->position(), IsWithin(0.01f, Vec3(0, 1, 6)));
  // Longer than the lifeSpan of 2, and the cloud is still there because the player stands in it.
  // After the player has left, 2.1 s are enough for it to go.
  Run(5);
  EXPECT_GE(player().JetpackFuel, player().JetpackFuelMax);
  EXPECT_TRUE(cloud);
  ASSERT_TRUE(pilot.WalkTo({0, 0, 2}));
  Run(2.1f);
  EXPECT_FALSE(cloud);
}

TEST_F(Creatures, ComeBackAsSavedAfterADeathAndInANewProcess) {
  // What happens before the save decides the situation to be restored; what happens after it has
  // to change both creatures, so that the restoring has something to undo.
  struct Case {
    const char* name;
    std::function<void()> beforeSave;
    std::function<void()> afterSave;
  };
  const auto bird = []() -> BirdController& { return Get<BirdController>("Bird"); };
  const Case kCases[] = {
      {"at rest", [] {}, [&] { bird().flee(), buffalo().UnRoll(); }},
      {"under way", [&] { buffalo().UnRoll(), Run(6), bird().flee(), Run(2); },
       [&] { bird().Die(), buffalo().SwitchBuffaloState(kIdle); }},
  };
  // Puts everything compared into one string, so a failure shows both situations side by side.
  // Places are rounded to two decimals.
  const auto snapshot = [&] {
    const auto place = [](Vec3 p) { return fmt::format("{:.2f} {:.2f} {:.2f}", p.x, p.y, p.z); };
    return fmt::format(
        "bird {} at {} fleeing {} moving {} kinematic {}; buffalo at {} in {} free {}",
        Find("Bird").activeSelf(), place(At("Bird")), bird().fleeing,
        Get<PathSpeedMover>("Bird").enabled(), Get<Rigidbody>("Bird").isKinematic(),
        place(At("Buffalo")), static_cast<int>(buffalo().State), buffalo().canSwitchState);
  };
  const std::string level = std::string(kBirdWithPath) + R"(
    - {template: templates/creatures/pasture.yaml, position: [50, 0, 0], with: {size: [30, 10, 30]}}
    - {template: templates/creatures/buffalo.yaml, position: [50, 0, 0], with: {state: kRolledUp}}
    - {template: templates/framework/checkpoint.yaml, position: [-30, 0, 0], with: {trees: [/Bird, /Buffalo]}})";
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.name);
    Restart();
    // Clears the save of the previous case, which the new level would otherwise start from.
    CheckPoint::DeleteGame();
    StartLevel(level);
    test.beforeSave();
    Get<CheckPoint>("CheckPoint").Save(true);
    const std::string saved = snapshot();
    test.afterSave();
    Run(10);
    // Makes sure that the creatures have really moved on; if they had not, the comparison after
    // the respawn would hold without any restoring.
    ASSERT_NE(snapshot(), saved);
    player().ReSpawn();
    EXPECT_EQ(snapshot(), saved);

    // Data with a state number out of range, and none at all, must both change nothing. The flag
    // keeps its present value, so the 99 is the one thing here to be refused.
    ComponentCheckPointData damaged;
    damaged.intData[0] = 99;
    damaged.boolData[1] = buffalo().canSwitchState;
    buffalo().CheckPointLoad(&damaged);
    buffalo().CheckPointLoad(nullptr);
    bird().CheckPointLoad(nullptr);
    EXPECT_EQ(snapshot(), saved);

    Restart();
    BootGame();
    Scenes::Get().LoadNow("WAD_TEST_000");
    // One frame is enough for the saved values to be applied. Waiting longer would let a creature
    // that is under way leave its saved place.
    Step();
    EXPECT_EQ(snapshot(), saved);
  }
}

}  // namespace
}  // namespace lodestone
