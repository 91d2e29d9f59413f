/*
 * Runs riders, shots and a boat along paths, and checks where they go, when they stop and what a
 * checkpoint brings back. Each test starts a level from templates, lets simulated time pass and
 * reads the path mover's speed and distance. The boat tests also follow the player's rig, which
 * leaves the persistent scene while aboard and has to be back there before the boat goes away. The
 * last test puts path riders, chained riders and the boat through the same round of saving,
 * respawning and booting again.
 */
#include "engine/audio/audio_source.h"
#include "engine/fsm/state_machine.h"
#include "engine/particles/particle_system.h"
#include "engine/paths/path_mover.h"
#include "engine/physics/character_capsule.h"
#include "game/audio/gvr_audio_source.h"
#include "game/framework/check_point.h"
#include "game/world/boat/boat_controller.h"
#include "game/world/boat/boat_trigger.h"
#include "game/world/riders/change_splines.h"
#include "game/world/riders/disable_on_spline_end.h"
#include "game/world/riders/fire_projectile_along_spline.h"
#include "support/game_test.h"

namespace lodestone {
namespace {

class RidersTest : public GameTest {
 protected:
  void StartChain(int loops, const std::string& paths = "../Route, ../Circle, ../Departure") {
    StartLevel(fmt::format(R"(
- template: templates/world/chained_rider.yaml
  with: {{loops: {}, speed: 0, approach: [[-6, 2, 0], [-1, 2, 8]], departure: [[9, 9, 9], [9, 6, 20]]}}
  overrides: {{Rider: {{components: [ChangeSplines: {{Paths: [{}]}}]}}}})",
                           loops, paths));
    // The template starts the rider at speed 0, so it stays at the beginning of its route until
    // the level is ready.
    mover().speed = 6;
  }
  static PathSpeedMover& mover() { return Get<PathSpeedMover>("Rider"); }
  static ChangeSplines& chain() { return Get<ChangeSplines>("Rider"); }
  // The distance keeps growing on a circle instead of starting over, so this counts whole and
  // partial rounds: 30 along a circle of 12 is 2.5.
  static float rounds() { return mover().distance() / mover().path->length(); }
};

TEST_F(RidersTest, ARiderTakesAChainWithACircleAndVanishesAtItsEnd) {
  StartChain(3);
  Object& rider = Find("Rider");
  float roundsOfCircle = 0;
  Vec3 last = rider.position();
  ASSERT_TRUE(RunUntil(
      [&] {
        // Compares each position with that of the frame before, so a jump where one path hands
        // over to the next is caught.
        EXPECT_LT(Distance(std::exchange(last, rider.position()), rider.position()), 0.5f);
        // Overwritten for as long as the rider circles, so what remains is the count at the moment
        // it left.
        if (chain().onCircularpath) roundsOfCircle = rounds();
        return !rider.activeSelf();
      },
      30));
  EXPECT_NEAR(roundsOfCircle, 3, 0.05f);
  EXPECT_EQ(chain().currentPath, 2);
  EXPECT_FALSE(chain().AllowPathChanging);
  EXPECT_LT(Distance(rider.position(), {9, 6, 20}), 0.3f);
}

TEST_F(RidersTest, ACircleWithoutACountOrASuccessorIsRiddenForEver) {
  // The first case has a path to go on to but a count of 0; the second has a count of 1 but
  // nothing after the circle. Neither may leave path 1.
  for (const auto& [loops, paths] :
       {std::pair{0, "../Route, ../Circle, ../Departure"}, {1, "../Route, ../Circle"}}) {
    Restart();
    StartChain(loops, paths);
    // With no path to follow, reaching the end of the circle could switch the rider off, which is
    // not what is tested here.
    if (loops == 1) Get<DisableOnSplineEnd>("Rider").SetEnabled(false);
    Run(15);
    EXPECT_EQ(chain().currentPath, 1);
    EXPECT_FALSE(chain().AllowPathChanging);
    EXPECT_GT(rounds(), 4);
  }
}

TEST_F(RidersTest, ALaunchedRiderIsHandedOverAtItsFirstPoint) {
  StartLevel("- {template: templates/world/launched_rider.yaml, position: [5, 0, 0]}");
  EXPECT_EQ(Find("Rider").position(), Vec3(5, 5, 0));
  Find("Carrier").SetLocalPosition({0, 1, 0});
  Run(2);
  EXPECT_EQ(Find("Rider").parent(), &Find("Route"));
  EXPECT_LT(Distance(Find("Rider").position(), {5, 1, 4}), 0.2f);
  EXPECT_FALSE(Get<Collider>("TRG_SplineParent").enabled());
}

TEST_F(RidersTest, AShooterSendsItsShotToTheChosenTarget) {
  // Whatever nodes the route was given, none, points or plain numbers, firing must leave it with
  // exactly two.
  for (const char* nodes : {"[]", "[[0, 0, 0], [0, 0, 1]]", "[0, 1, 2, 3, 4]"}) {
    Restart();
    StartLevel(fmt::format(R"(
- {{name: Near, position: [8, 1, 6]}}
- {{name: Far, position: [-8, 3, 20]}}
- template: templates/world/spline_shooter.yaml
  position: [5, 0, 0]
  with: {{targets: [/Near, /Far, ~]}}
  overrides: {{Route: {{components: [CardinalPath: {{nodes: {}}}]}}}})",
                           nodes));
    auto& shooter = Get<FireProjectileAlongSpline>("SplineShooter");
    Object& shot = Find("Shot");
    // Below the range, an entry that is null, and one past the end: none of them may launch the
    // shot.
    for (const int noTarget : {-1, 2, 3}) shooter.Shoot(noTarget);
    EXPECT_FALSE(shot.activeSelf());

    // Going from 1 to 0 shows that the route is aimed anew, and the second 0 that a spent shot can
    // be fired again.
    for (const int target : {1, 0, 0}) {
      shooter.Shoot(target);
      Step(3);
      EXPECT_TRUE(shot.activeSelf());
      EXPECT_LT(Distance(shot.position(), Find("Muzzle").position()), 1);
      EXPECT_EQ(shooter.Spline->nodeCount(), 2u);
      EXPECT_TRUE(shooter.VFX_MuzzleFlash->isPlaying());
      EXPECT_TRUE(shooter.ProjectileAudioSource->isPlaying());
      EXPECT_NEAR(shooter.ProjectileAudioSource->pitch(), 1, 0.25f);
      ASSERT_TRUE(RunUntil([&] { return !shot.activeSelf(); }));
      EXPECT_LT(Distance(shot.position(), shooter.Targets[target]->position()), 0.5f);
    }
  }
}

class BoatTest : public GameTest {
 protected:
  void StartAtQuay(const std::string& more = {}) {
    StartLevel(R"(
- {name: Quay, position: [0, -0.5, 0], scale: [8, 1, 8], components: [BoxCollider]}
- name: Script
  components:
    - StateMachine: {on: {BoatStart: Started, BoatStop: Stopped}, states: {Moored: , Started: , Stopped: }}
- template: templates/world/boat.yaml
  position: [0, 0, 7]
  with: {script: /Script, route: [[0, 0, 0], [0, 0, 12], [14, 0, 24], [30, 1, 14], [44, 0, 30], [40, 0, 50]]}
)" + more,
               {.floor = false});
  }
  // The boat may set off as soon as the player steps on, and then the spot walked to is never
  // reached. Being aboard therefore counts as success too.
  void Board() { ASSERT_TRUE(pilot.WalkTo({0.5f, 0, 6.5f}, 3) || aboard()); }

  static BoatController& boat() { return Get<BoatController>("Boat"); }
  static float speed() { return boat().MoveAlongPath->speed; }
  static bool aboard() { return boat().parentTrigger->PlayerParented(); }
  static std::string_view told() { return Get<StateMachine>("Script").stateName(); }
  // A build index of -1 marks the scene that survives the loading of others.
  static bool RigIsPersistent() { return player().object().scene().buildIndex() == -1; }
};

TEST_F(BoatTest, CarriesAStandingPlayerRoundBendsToTheEnd) {
  StartAtQuay();
  boat().CanMoveBoat(false);
  Board();
  Run(1);
  ASSERT_TRUE(aboard());
  EXPECT_EQ(speed(), 0);
  EXPECT_EQ(told(), "Moored");

  // The place is taken in the deck's own coordinates, so it stays the same through bends as long
  // as the player is carried along and does not slide.
  const auto placeOnDeck = [] { return Find("Deck").InverseTransformPoint(Pilot::Feet()); };
  const Vec3 place = placeOnDeck();
  boat().CanMoveBoat(true);
  EXPECT_EQ(told(), "Started");
  Run(4);
  // The boat gains 0.5 a second, which makes 2 after 4 s, on its way to its full speed of 4.
  EXPECT_NEAR(speed(), 2, 0.02f);
  EXPECT_TRUE(boat().LoopAudioSource->isPlaying());
  EXPECT_EQ(boat().WadingAudioSource->volume, 0.3f);
  ASSERT_TRUE(RunUntil(
      [&] {
        EXPECT_LT(Distance(placeOnDeck(), place), 0.1f);
        EXPECT_TRUE(player().Controller->grounded());
        // Stopping at the first failure keeps a player who has slipped from being reported again
        // on every frame.
        return HasFailure() || boat().MoveAlongPath->distance() >= boat().SplinePath->length();
      },
      40));
  EXPECT_EQ(speed(), 4);
  boat().StartMovement(false);
  EXPECT_EQ(told(), "Started") << "the ride is over";
}

TEST_F(BoatTest, ForbiddenWhileSpeedingUpItComesToRestAndStaysThere) {
  StartAtQuay();
  Board();
  Run(2);
  ASSERT_GT(speed(), 0.9f);
  boat().CanMoveBoat(false);
  EXPECT_EQ(told(), "Stopped");
  // Long enough for speeding up to show itself again, had it been only interrupted and not ended.
  Run(12);
  EXPECT_EQ(speed(), 0);
  EXPECT_EQ(boat().WadingAudioSource->volume, 0);
}

TEST_F(BoatTest, LeftBehindItDriftsToAHaltAndFreesTheRig) {
  // The bank reaches from x 1.7 to 11.7 with its top at y 0, level with the quay, so the player
  // can step off sideways while the boat is moving.
  StartAtQuay(
      "- {name: Bank, position: [6.7, -0.5, 20], scale: [10, 1, 40], components: [BoxCollider]}");
  Board();
  Run(1);
  ASSERT_FALSE(RigIsPersistent());
  ASSERT_TRUE(pilot.WalkTo({5, 0, 8}));
  EXPECT_TRUE(RigIsPersistent());
  EXPECT_EQ(told(), "Stopped");
  Run(3);
  EXPECT_EQ(speed(), 0);
}

TEST_F(BoatTest, ThePlayerOutlivesTheBoat) {
  // Three ways for the boat to go: its scene is replaced, its scene is unloaded beside another, or
  // it is switched off. A rig still attached to it would go with it.
  const std::function<void()> endings[] = {[] { Scenes::Get().LoadNow("Next"); },
                                           [] {
                                             Scenes::Get().LoadNow("Next", LoadMode::kAdditive),
                                                 Scenes::Get().Unload("WAD_TEST_000");
                                           },
                                           [] { Find("Boat").SetActive(false); }};
  for (const std::function<void()>& end : endings) {
    Restart();
    AddScene("Next", "objects: []");
    StartAtQuay();
    Board();
    ASSERT_TRUE(aboard());
    end();
    Step();
    ASSERT_TRUE(PlayerController::Instance);
    EXPECT_TRUE(RigIsPersistent());
    EXPECT_TRUE(player().activeAndEnabled());
  }
}

TEST_F(BoatTest, DyingAboardReturnsPlayerAndBoatToTheQuay) {
  StartAtQuay(
      "- {template: templates/framework/checkpoint.yaml, with: {objects: [/BoatRide/Boat]}}");
  // Saved before boarding, so the player has to come back to the quay and the boat to distance 0.
  // The 2 s after the respawn show that it does not set off again without a passenger.
  Get<CheckPoint>("CheckPoint").Save(true);
  Board();
  Run(6);
  player().Die();
  ASSERT_TRUE(RunUntil([] { return player().CurState() == PlayerController::State::kOnGround; }));
  Run(2);
  EXPECT_TRUE(RigIsPersistent());
  EXPECT_LT(Length(Pilot::Feet()), 0.2f);
  EXPECT_EQ(speed(), 0);
  EXPECT_EQ(boat().MoveAlongPath->distance(), 0);
}

TEST_F(RidersTest, RidesComeBackAsSavedAfterADeathAndInANewProcess) {
  struct Case {
    const char* file;
    const char* saved;
    float secondsBeforeSave;
  };
  for (const Case& c : {Case{"path_rider", "Rider", 1}, Case{"path_rider", "Rider", 6},
                        Case{"chained_rider", "Rider", 1}, Case{"chained_rider", "Rider", 5},
                        Case{"boat", "Boat", 2}}) {
    SCOPED_TRACE(fmt::format("{} after {} s", c.file, c.secondsBeforeSave));
    const std::string level = fmt::format(R"(
- {{template: templates/world/{}.yaml, name: Ride, position: [30, 0, 0]}}
- {{template: templates/framework/checkpoint.yaml, position: [-30, 0, 0], with: {{objects: [/Ride/{}]}}}})",
                                          c.file, c.saved);
    const auto moverOf = [&]() -> PathSpeedMover& { return Get<PathSpeedMover>(c.saved); };
    // Puts the whole state into one string, so a single comparison covers it and a failure shows
    // both sides. Objects without one of the components report false for its field.
    const auto snapshot = [&] {
      Object& object = Find(c.saved);
      const auto* chained = object.GetComponent<ChangeSplines>();
      const auto* boat = object.GetComponent<BoatController>();
      return fmt::format("active {} on {} at {} speed {} z {:.3f} switching {} canMove {}",
                         object.activeSelf(), moverOf().path->object().name(), moverOf().distance(),
                         moverOf().speed, object.position().z,
                         chained && chained->AllowPathChanging, boat && boat->canMove);
    };

    Restart();
    // A game saved by the case before must not be loaded into this one.
    CheckPoint::DeleteGame();
    StartLevel(level);
    moverOf().speed = 2.5f;
    Run(c.secondsBeforeSave);
    // Set to false before saving and to true after it, so only the save can bring back false. The
    // speeds of 2.5 and 9 serve the same end.
    if (auto* boat = Find(c.saved).GetComponent<BoatController>()) boat->canMove = false;
    Get<CheckPoint>("CheckPoint").Save(true);
    const std::string saved = snapshot();

    moverOf().speed = 9;
    if (auto* boat = Find(c.saved).GetComponent<BoatController>()) boat->canMove = true;
    Run(10);
    player().ReSpawn();
    EXPECT_EQ(snapshot(), saved);

    // Data that does not fit, or none at all, must leave the state just restored as it is.
    ComponentCheckPointData damaged;
    damaged.intData[0] = 3;
    if (auto* chained = Find(c.saved).GetComponent<ChangeSplines>())
      chained->CheckPointLoad(&damaged);
    for (auto* kept : Find(c.saved).GetComponents<ComponentWithCheckPoint>()) {
      kept->CheckPointLoad(nullptr);
    }
    EXPECT_EQ(snapshot(), saved);

    // Stands in for a new process: the scene is loaded by name after a fresh boot, and its state
    // can come only from the saved game.
    Restart();
    BootGame();
    Scenes::Get().LoadNow("WAD_TEST_000");
    Step();
    EXPECT_EQ(snapshot(), saved);
  }
}

}  // namespace
}  // namespace lodestone
