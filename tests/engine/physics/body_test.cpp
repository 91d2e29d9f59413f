/*
 * Drops, pushes and carries rigid bodies over a wide floor, then checks where they end up and
 * which contact events they caused. ContactLog turns the engine's callbacks into short texts such
 * as "hit Floor", and BodyTest builds the scene and finds bodies and logs by name. A frame lasts
 * one fixed physics step here, so a number of steps is also a span of time. Reading a log empties
 * it, so each expectation covers what has happened since the previous reading.
 */
#include <gmock/gmock.h>

#include "engine/physics/character_capsule.h"
#include "engine/physics/physics.h"
#include "support/engine_test.h"

namespace lodestone {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Enter and exit events are kept as text in the order of arrival, stays are only counted, and
// impact and normal hold the values of the latest hit alone.
class ContactLog final : public Component {
 public:
  std::vector<std::string> Take() { return std::exchange(events_, {}); }

  int stays = 0;
  Vec3 impact, normal;
  std::function<void(Collider&)> onEnter;

 private:
  void OnTriggerEnter(Collider& other) override { Entered("enter", other); }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }
  void OnCollisionEnter(const Collision& collision) override {
    impact = collision.relativeVelocity;
    normal = collision.normal;
    Entered("hit", collision.collider);
  }
  void OnCollisionStay(const Collision&) override { ++stays; }
  void OnCollisionExit(const Collision& collision) override { Note("leave", collision.collider); }

  void Note(std::string_view what, const Collider& other) {
    events_.push_back(fmt::format("{} {}", what, other.object().name()));
  }
  void Entered(std::string_view what, Collider& other) {
    Note(what, other);
    // This comes last because the callback may destroy the object that owns this log, as
    // ACallbackMayDestroyEitherSide does. The event is noted before it, and no member is touched
    // after it.
    if (onEnter) onEnter(other);
  }

  std::vector<std::string> events_;
};
LODESTONE_REGISTER(ContactLog);

class BodyTest : public EngineTest {
 protected:
  // Makes Step(n) run n physics steps. The step is 0.02 s, as the tray below shows: 100 moves of
  // one step's length at speed 1 add up to 2.
  BodyTest() { frameTime = Time::kFixedStep; }

  /// Above a floor whose top is the plane y = 0.
  void Build(const std::string& objects) {
    LoadScene(
        "objects:\n  - {name: Floor, position: [0, -0.5, 0], scale: [400, 1, 400], "
        "components: [BoxCollider, ContactLog]}\n" +
        objects);
  }
  static Rigidbody& Body(std::string_view name) { return Get<Rigidbody>(name); }
  static ContactLog& Heard(std::string_view name) { return Get<ContactLog>(name); }
  [[nodiscard]] bool Settles(std::string_view name) {
    // A body may still be asleep from before the change that the test has just made. The step lets
    // that change take effect before sleep is asked about, or the wait could end at once.
    Step();
    return RunUntil([&] { return Body(name).sleeping(); });
  }
};

TEST_F(BodyTest, ACrateLandsSleepsAndFallsAgainWhenItsFloorGoes) {
  Build(
      "  - {name: Crate, position: [0, 5.5, 0], components: [BoxCollider, Rigidbody, ContactLog]}");
  // A disabled log is still told of contacts: the floor's log is expected to hold "hit Crate" all
  // the same.
  Heard("Floor").SetEnabled(false);
  ASSERT_TRUE(Settles("Crate"));
  EXPECT_NEAR(Find("Crate").position().y, 0.5f, 0.01f);
  EXPECT_THAT(Heard("Crate").Take(), ElementsAre("hit Floor"));
  EXPECT_THAT(Heard("Floor").Take(), ElementsAre("hit Crate"));
  // The crate's centre drops from 5.5 to 0.5, so its speed is the root of 2 * g * 5. The relative
  // velocity is that of the other body as seen by the listener: downwards for the floor and the
  // exact opposite for the crate.
  EXPECT_NEAR(Heard("Floor").impact.y, -std::sqrt(2 * Physics::kGravity * 5), 0.4f);
  EXPECT_EQ(Heard("Crate").impact, -Heard("Floor").impact);
  EXPECT_GT(Heard("Crate").normal.y, 0.99f);

  // The crate is asleep by now, and a resting contact must still report one stay in each step.
  Heard("Crate").stays = 0;
  Step(10);
  EXPECT_EQ(Heard("Crate").stays, 10);

  Find("Crate").SetPosition({0, 1.5f, 0});
  ASSERT_TRUE(Settles("Crate"));
  EXPECT_THAT(Heard("Crate").Take(), ElementsAre("leave Floor", "hit Floor"));

  // Switching off the collider has to wake the sleeping crate, and the contact that ends this way
  // reports no "leave".
  Get<Collider>("Floor").SetEnabled(false);
  Run(1);
  EXPECT_LT(Find("Crate").position().y, -3);
  EXPECT_THAT(Heard("Crate").Take(), IsEmpty());
}

TEST_F(BodyTest, AFastSmallSphereNeverPassesAThinWall) {
  for (const char* wall : {"BoxCollider", "{MeshCollider: {mesh: cube}}"}) {
    Restart();
    Build(fmt::format(R"(
  - {{name: Wall, position: [0, 20, 5], scale: [40, 40, 0.1], components: [{}]}}
  - name: Bolt
    components: [{{SphereCollider: {{radius: 0.1}}}}, {{Rigidbody: {{useGravity: false}}}}, ContactLog]
)",
                      wall));
    for (int shot = 0; shot < 50; ++shot) {
      SCOPED_TRACE(fmt::format("{}, shot {}", wall, shot));
      // At speed 50 the sphere covers 1 in a step, ten times the thickness of the wall. Starts
      // that are 0.021 apart add up to 1.029 over the 50 shots, so the wall is met at all phases
      // of a step, and the angles run from 0 to 48 degrees.
      Find("Bolt").SetPosition({0, 20, shot * 0.021f});
      Body("Bolt").SetVelocity(Euler(0, shot % 5 * 12, 0) * kForward * 50.0f);
      for (int step = 0; step < 12; ++step) {
        Step();
        // The wall is centred on z = 5 and 0.1 thick, so 4.95 is its near face.
        ASSERT_LT(Find("Bolt").position().z, 4.95f);
      }
      // Putting the sphere back for the next shot may add an event of its own, so the hit only has
      // to be among those taken.
      EXPECT_THAT(Heard("Bolt").Take(), testing::Contains("hit Wall"));
      EXPECT_NEAR(Length(Heard("Bolt").impact), 50, 0.1f);
    }
  }
}

TEST_F(BodyTest, ForcesActByTheirModeAndNotAlongFrozenAxes) {
  Build(R"(
  - name: Frame
    position: [0, 9, 0]
    rotation: [0, 90, 0]
    children:
      - name: Ball
        components: [SphereCollider, {Rigidbody: {mass: 4, freezePosition: [x, y]}}]
)");
  // With mass 4 and a push of 8, a force gives 8 / 4 * 0.02 = 0.04, an acceleration 8 * 0.02 =
  // 0.16, an impulse 8 / 4 = 2 and a velocity change 8. Three steps must not triple the first two,
  // as a push acts for one step. The frozen axes are those of the turned parent, which leaves
  // local z, that is world x, free.
  for (const auto& [mode, speed] :
       {std::pair(ForceMode::kForce, 0.04f), std::pair(ForceMode::kAcceleration, 0.16f),
        std::pair(ForceMode::kImpulse, 2.0f), std::pair(ForceMode::kVelocityChange, 8.0f)}) {
    Body("Ball").SetVelocity(kZero);
    Body("Ball").AddForce(kOne * 8.0f, mode);
    Step(3);
    EXPECT_LT(Distance(Body("Ball").velocity(), {speed, 0, 0}), 1e-4f);
  }
  EXPECT_NEAR(Find("Ball").position().y, 9, 1e-4f);
}

TEST_F(BodyTest, MaterialsDecideGripAndBounce) {
  Build(R"(
  - {name: Stone, position: [0, 0.5, 0], components: [BoxCollider, {Rigidbody: {velocity: [0, 0, 3]}}]}
  - name: Ice
    position: [3, 0.5, 0]
    components: [{BoxCollider: {material: {dynamicFriction: 0}}}, {Rigidbody: {velocity: [0, 0, 3]}}]
  - {name: Rubber, position: [6, 5.5, 0], components: [{SphereCollider: {material: {bounciness: 0.8}}}, Rigidbody]}
  - name: Marble
    position: [150, 0.1, 90]
    components: [{SphereCollider: {radius: 0.1}}, {Rigidbody: {velocity: [0, 0, 3]}}]
)");
  // The 90 steps last 1.8 s, in which the ice slides 3 * 1.8 = 5.4 without friction. The rubber
  // ball falls 5 and rebounds to 0.8 * 0.8 * 5 = 3.2 above its resting height of 0.5, and 1.8 s is
  // about when it reaches that peak of 3.7.
  for (int step = 0; step < 90; ++step) {
    Step();
    ASSERT_NEAR(Find("Marble").position().y, 0.1f, 0.01f);
  }
  EXPECT_NEAR(Find("Marble").position().x, 150, 0.05f);
  EXPECT_NEAR(Find("Stone").position().z, 0.75f, 0.1f);
  EXPECT_NEAR(Find("Ice").position().z, 5.4f, 0.1f);
  EXPECT_NEAR(Find("Rubber").position().y, 3.7f, 0.4f);
}

TEST_F(BodyTest, AKinematicMoveCarriesItsLoadAndLeavesItsVelocity) {
  Build(R"(
  - {name: Tray, position: [0, 5, 0], components: [{BoxCollider: {size: [4, 1, 4]}}, {Rigidbody: {isKinematic: true, useGravity: false}}]}
  - {name: Load, position: [0, 6, 0], components: [BoxCollider, Rigidbody]}
)");
  ASSERT_TRUE(Settles("Load"));
  Rigidbody& tray = Body("Tray");
  for (int step = 0; step < 100; ++step) {
    // The body gets its velocity from the move: a step's length in each step makes 1 per second,
    // which is enough for friction to carry the load along.
    tray.MovePosition(tray.position() + kRight * Time::kFixedStep);
    Step();
  }
  EXPECT_NEAR(tray.position().x, 2, 1e-3f);
  EXPECT_NEAR(Find("Load").position().x, 2, 0.15f);
  EXPECT_NEAR(tray.velocity().x, 1, 1e-3f);

  // The load would slow the tray by friction once the tray is loose. Without it, and without
  // gravity, the tray coasts at 1 for 50 steps, from x = 2 to 3.
  DestroyImmediate(&Find("Load"));
  tray.SetKinematic(false);
  Step(50);
  EXPECT_NEAR(tray.position().x, 3, 0.01f);

  tray.SetKinematic(true);
  tray.MoveRotation(Euler(0, 30, 0));
  Step(2);
  EXPECT_NEAR(Find("Tray").eulerAngles().y, 30, 0.01f);
  EXPECT_EQ(tray.velocity(), kZero);
}

TEST_F(BodyTest, ALooseBodyThatIsMovedStopsAtAWallAndKeepsTheVelocitySetAfterwards) {
  Build(R"(
  - {name: Wall, position: [3, 0, 0], scale: [0.2, 20, 20], components: [BoxCollider]}
  - {name: Held, position: [0, 2, 0], components: [BoxCollider, {Rigidbody: {useGravity: false}}]}
)");
  Rigidbody& held = Body("Held");
  for (int step = 0; step < 100; ++step) {
    held.MovePosition(held.position() + kRight * 0.1f);
    // Setting the velocity after the move must not cancel the move, and the move must leave no
    // velocity behind.
    held.SetVelocity(kZero);
    Step();
    if (step == 9) {
      EXPECT_NEAR(held.position().x, 1, 1e-3f);
    }
    ASSERT_EQ(held.velocity(), kZero);
  }
  // The near face of the wall is at 2.9 and half the box is 0.5, so it stops at 2.4 although the
  // moves ask for 10.
  EXPECT_NEAR(held.position().x, 2.4f, 0.05f);

  held.MovePosition({0, 9, 0});
  // Placing the object discards the move that was still pending, so the body rises from y = 2 to 3
  // at x = -5 and does not go to y = 9.
  Find("Held").SetPosition({-5, 2, 0});
  held.SetVelocity(kUp);
  Step(50);
  EXPECT_LT(Distance(held.position(), {-5, 3, 0}), 0.01f);
}

TEST_F(BodyTest, ABodyOfSeveralCollidersTellsWhichOneTouchedAndHonoursTheirLayers) {
  Build(R"(
  - name: Stand
    position: [0, 3, 0]
    components: [{Rigidbody: {freezeRotation: all}}, ContactLog]
    children:
      - {name: Top, components: [BoxCollider, ContactLog]}
      - {name: Foot, position: [0, -1, 0], scale: 0.5, components: [{MeshCollider: {mesh: cube}}, ContactLog]}
      - {name: Ghost, position: [0, -2, 0], layer: ArtifactNoCollision, components: [BoxCollider]}
)");
  ASSERT_TRUE(Settles("Stand"));
  // The foot reaches 1 + 0.25 below the stand. The ghost hangs lower still, but its layer does not
  // collide, so it sinks into the floor unnoticed. Once the foot is gone, the top holds the stand
  // at 0.5.
  EXPECT_NEAR(Find("Stand").position().y, 1.25f, 0.02f);
  EXPECT_THAT(Heard("Floor").Take(), ElementsAre("hit Foot"));
  EXPECT_THAT(Heard("Foot").Take(), ElementsAre("hit Floor"));
  EXPECT_THAT(Heard("Stand").Take(), ElementsAre("hit Floor"));
  EXPECT_THAT(Heard("Top").Take(), IsEmpty());

  Find("Foot").SetActive(false);
  ASSERT_TRUE(Settles("Stand"));
  EXPECT_NEAR(Find("Stand").position().y, 0.5f, 0.02f);
}

TEST_F(BodyTest, TriggersUseExactShapesAndNeedABodyOrACharacter) {
  Build(R"(
  - {name: Volume, position: [0, 9, 0], components: [{SphereCollider: {radius: 2, isTrigger: true}}, ContactLog]}
  - {name: Scenery, position: [0, 9, 0], components: [BoxCollider]}
  - {name: Hero, position: [1.9, 9, 1.9], layer: Player, components: [CharacterCapsule, ContactLog]}
  - {name: Probe, position: [9, 9, 0], components: [BoxCollider, {Rigidbody: {isKinematic: true}}]}
)");
  ContactLog& volume = Heard("Volume");
  // Makes a change, gives it three steps to show and returns only the events that it caused.
  const auto after = [&](const std::function<void()>& change) {
    change();
    Step(3);
    return volume.Take();
  };
  EXPECT_THAT(after([] {}), IsEmpty());
  // At 1.9 on both axes the hero is 2.69 from the centre, beyond the 2 + 0.5 of the two radii
  // although the bounding boxes overlap. At 1.7 the distance is 2.40, which is inside. The scenery
  // sits in the volume from the start but has no body, so it reports nothing.
  EXPECT_THAT(after([] { Find("Hero").SetPosition({1.7f, 9, 1.7f}); }), ElementsAre("enter Hero"));
  EXPECT_THAT(Heard("Hero").Take(), ElementsAre("enter Volume"));
  // Of the three steps, the first enters and the other two stay.
  EXPECT_EQ(volume.stays, 2);
  EXPECT_THAT(after([] {
                Find("Volume").SetPosition({8, 9, 0});
              }),
              ElementsAre("exit Hero", "enter Probe"));
  // Disabling a collider ends the overlap silently, while the change of layer below does report an
  // exit.
  EXPECT_THAT(after([] { Get<Collider>("Probe").SetEnabled(false); }), IsEmpty());
  EXPECT_THAT(after([] { Get<Collider>("Probe").SetEnabled(true); }), ElementsAre("enter Probe"));
  EXPECT_THAT(after([] { Find("Probe").SetLayer(LayerNamed("ArtifactNoCollision")); }),
              ElementsAre("exit Probe"));
}

TEST_F(BodyTest, ACallbackMayDestroyEitherSide) {
  Build(R"(
  - {name: A, position: [0, 1, 0], components: [BoxCollider, Rigidbody, ContactLog]}
  - {name: B, position: [3, 1, 0], components: [BoxCollider, Rigidbody, ContactLog]}
  - {name: C, position: [6, 1, 0], components: [BoxCollider, Rigidbody, ContactLog]}
)");
  // Handles turn empty when their object is destroyed, so they can be asked after the callback
  // whether it has gone.
  const Handle<Object> a = Find("A"), b = Find("B"), c = Find("C");
  Heard("A").onEnter = [&](Collider& floor) {
    DestroyImmediate(b.get());
    DestroyImmediate(&floor.object());
    DestroyImmediate(a.get());
  };
  Run(2);
  EXPECT_FALSE(a || b);
  EXPECT_LT(c->position().y, -1);
}

TEST_F(BodyTest, ValuesThatAreNotFiniteAreRefused) {
  Build(R"(
  - {name: Crate, position: [0, 0.5, 0], components: [BoxCollider, Rigidbody]}
  - {name: Hero, position: [4, 2, 0], components: [CharacterCapsule]}
  - {name: Flattened, position: [8, 2, 0], scale: 0, components: [BoxCollider, {Rigidbody: {mass: 0}}]}
)");
  const Vec3 bad{0, NAN, 0};
  Body("Crate").SetVelocity(bad);
  Body("Crate").SetAngularVelocity(bad);
  Body("Crate").AddForce({kInfinity, 0, 0});
  Body("Crate").MovePosition(bad);
  Get<BoxCollider>("Crate").SetSize(bad);
  Get<CharacterCapsule>("Hero").Move(bad);
  // One error for each of the six calls above, and none for the flattened body with its zero scale
  // and zero mass, which has to load without complaint.
  EXPECT_THAT(TakeErrors(), testing::AllOf(testing::SizeIs(6), testing::Each(HasSubstr("finite"))));
  Run(1);
  EXPECT_LT(Distance(Find("Crate").position(), {0, 0.5f, 0}), 0.01f);
  EXPECT_EQ(Find("Hero").position(), Vec3(4, 2, 0));
}

TEST_F(BodyTest, APileFallsTheSameWayInEveryRun) {
  const auto tumble = [&] {
    Restart();
    std::string pile;
    for (int i = 0; i < 20; ++i) {
      pile += fmt::format(
          "  - {{name: B{}, position: [{}, {}, 0], rotation: [{}, 0, 9], components: [BoxCollider, "
          "Rigidbody]}}\n",
          i, i % 3 * 0.3f, 1 + i * 1.5f, i * 7);
    }
    Build(pile);
    Run(4);
    return Find("B19").position();
  };
  // Compared exactly and not within a tolerance. B19 starts highest, at y = 29.5, so its end
  // depends on how the boxes beneath it have tumbled.
  EXPECT_EQ(tumble(), tumble());
}

}  // namespace
}  // namespace lodestone
