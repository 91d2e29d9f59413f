/*
 * Walks, lifts and squeezes a character capsule against scenery and checks where it comes to rest,
 * whether it trembles there and whether it counts as grounded. Walker and Climber turn a pace set
 * by the test into one Move in each frame, and Block, Stair and Slope write the scenery as scene
 * text. Tables of cases drive the walking and climbing tests, while single tests cover moving
 * decks, growth and random rubble. The expected places follow from the radius of 0.5 plus a skin
 * of 0.02, which keeps the capsule 0.52 from what it touches.
 */
#include <gmock/gmock.h>

#include "engine/core/random.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/physics.h"
#include "support/engine_test.h"

namespace lodestone {
namespace {

/// Of a capsule 2 high that stands on the plane y = 0.
constexpr float kStanding = 1 + CharacterCapsule::kSkin;

/// Drives its capsule as a player's rig does: pressed to the ground, or falling.
class Walker final : public Component {
 public:
  Vec3 pace;
  Handle<Collider> lastHit;

 private:
  void Update() override {
    CharacterCapsule& capsule = *GetComponent<CharacterCapsule>();
    // Reset on the ground, so that each fall starts from rest and does not inherit the speed of
    // the one before.
    fallSpeed_ = capsule.grounded() ? 0 : fallSpeed_ + 10 * Time::delta();
    // On the ground the capsule is pressed down by a whole step height, so that it follows stairs
    // and slopes downwards and does not leave them at each edge.
    const float drop = capsule.grounded() ? capsule.stepOffset : fallSpeed_ * Time::delta();
    capsule.Move(pace * Time::delta() + kDown * drop);
  }
  // Each hit replaces the one before, so this ends as the last one that a Move reports.
  void OnCapsuleHit(const CapsuleHit& hit) override { lastHit = hit.collider; }

  float fallSpeed_ = 0;
};
LODESTONE_REGISTER(Walker);

std::string Block(std::string_view placement, std::string_view collider = "BoxCollider") {
  return fmt::format("  - {{name: Block, {}, components: [{}]}}\n", placement, collider);
}
/// From z = 2 onwards.
std::string Stair(float height, float start = 2) {
  return Block(
      fmt::format("position: [0, {}, {}], scale: [20, {}, 20]", height / 2, start + 10, height));
}
/// Rises from z = 2 onwards.
std::string Slope(float degrees) {
  return fmt::format(
      "  - {{name: Slope, position: [0, 0, 2], rotation: [{}, 0, 0], components: "
      "[{{BoxCollider: {{center: [0, -0.5, 20], size: [40, 1, 40]}}}}]}}\n",
      -degrees);
}

class CapsuleTest : public EngineTest {
 protected:
  // The usual start is 0.08 above the resting height, so the walker has to land before a test can
  // rely on the ground.
  void Build(const std::string& scenery, std::string_view start = "[0, 1.1, 0]") {
    LoadScene(
        "objects:\n" + Block("position: [0, -0.5, 0], scale: [500, 1, 500]") + scenery +
        fmt::format("  - {{name: Walker, position: {}, components: [CharacterCapsule, Walker]}}",
                    start));
  }
  static Walker& walker() { return Get<Walker>("Walker"); }
  static CharacterCapsule& capsule() { return Get<CharacterCapsule>("Walker"); }
  static Vec3 position() { return Find("Walker").position(); }

  /// The farthest that it strays from where it is, in half a second.
  float Jitter() {
    const Vec3 start = position();
    float farthest = 0;
    for (int frame = 0; frame < 30; ++frame) {
      Step();
      farthest = std::max(farthest, Distance(position(), start));
    }
    return farthest;
  }
};

struct WalkCase {
  const char* name;
  std::string scenery;
  /// Walked for two seconds.
  Vec3 pace;
  Vec3 end;
  /// It has come to a stop although it still pushes.
  bool blocked = false;
  float tolerance = 0.03f;
};
void PrintTo(const WalkCase& walk, std::ostream* out) { *out << walk.name; }

class CapsuleWalkTest : public CapsuleTest, public testing::WithParamInterface<WalkCase> {};

TEST_P(CapsuleWalkTest, NeitherSinksSticksNorJitters) {
  const WalkCase& walk = GetParam();
  Build(walk.scenery);
  // Lets the capsule land first, as the loop below demands ground under it in every frame.
  Run(0.5f);
  walker().pace = walk.pace;
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    ASSERT_GT(position().y, kStanding - 0.002f) << "frame " << frame;
    ASSERT_TRUE(capsule().grounded()) << "frame " << frame;
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(position()[axis], walk.end[axis], walk.tolerance) << "axis " << axis;
  }
  // A blocked capsule goes on pushing, so that trembling against the obstacle shows too. A free
  // one has to stop, or its walk would count as jitter.
  if (!walk.blocked) walker().pace = kZero;
  EXPECT_LT(Jitter(), 0.001f);

  const Vec3 turningPoint = position();
  walker().pace = -walk.pace;
  Run(0.5f);
  // Half a second covers 0.5 of the pace; nine tenths of that are asked for, which a capsule
  // caught on the obstacle would miss.
  EXPECT_GT(Distance(position(), turningPoint), 0.45f * Length(walk.pace));
}

const Vec3 kAhead{0, 0, 3};
const std::string kWallAhead = Block("position: [0, 2, 2.5], scale: [40, 4, 1]");

INSTANTIATE_TEST_SUITE_P(
    Terrain, CapsuleWalkTest,
    testing::Values(
        WalkCase{"FlatGround", "", {2, 0, 3}, {4, kStanding, 6}, false, 0.002f},
        WalkCase{"Seams", Stair(0.001f, 1) + Stair(0.002f, 3), kAhead, {0, kStanding, 6}},
        WalkCase{"GentleSlope", Slope(30), kAhead, {0, 3.41f, 6}},
        WalkCase{"SlopeJustUnderTheLimit", Slope(44), kAhead, {0, 5.085f, 6}},
        WalkCase{
            "MeshRamp",
            Block("position: [0, 5, 12], scale: [20, 10, 20]", "{MeshCollider: {mesh: wedge}}"),
            kAhead,
            {0, 3.08f, 6}},
        WalkCase{"SlopeOverTheLimit", Slope(50), kAhead, {0, kStanding, 1.757f}, true},
        WalkCase{"AlongASteepSlope", Slope(60), {2, 0, 3}, {4, kStanding, 1.7f}},
        WalkCase{"Step", Stair(0.3f), kAhead, {0, kStanding + 0.3f, 6}},
        WalkCase{"StepAtACreep", Stair(0.3f, 0.6f), {0, 0, 0.4f}, {0, kStanding + 0.3f, 0.8f}},
        WalkCase{"Stairs",
                 Stair(0.25f) + Stair(0.5f, 2.3f) + Stair(0.75f, 2.6f) + Stair(1, 2.9f),
                 kAhead,
                 {0, kStanding + 1, 6}},
        WalkCase{"StepTooHigh", Stair(0.4f), kAhead, {0, kStanding, 1.494f}, true},
        WalkCase{"AlongAWall", kWallAhead, {2, 0, 3}, {4, kStanding, 1.48f}},
        WalkCase{"InsideCorner",
                 kWallAhead + Block("position: [2.5, 2, 0], scale: [1, 4, 40]"),
                 {2, 0, 3},
                 {1.48f, kStanding, 1.48f},
                 true},
        WalkCase{"SharpCorner",
                 Block("position: [2, 2, 0], rotation: [0, -20, 0], scale: [0.1, 4, 20]") +
                     Block("position: [-2, 2, 0], rotation: [0, 20, 0], scale: [0.1, 4, 20]"),
                 {0.3f, 0, 3},
                 {0, kStanding, 3.83f},
                 true},
        WalkCase{"UnderACeiling",
                 Block("position: [0, 2.6, 12], scale: [20, 1, 20]") + Stair(0.05f, 3),
                 kAhead,
                 {0, kStanding + 0.05f, 6}},
        WalkCase{"CeilingTooLow",
                 Block("position: [0, 2.3, 12], scale: [20, 1, 20]"),
                 kAhead,
                 {0, kStanding, 1.562f},
                 true}),
    [](const auto& info) { return info.param.name; });

/// Flies up and on, as a player who holds the jetpack and walks into a wall.
class Climber final : public Component {
 public:
  Vec3 pace;

 private:
  void Update() override { GetComponent<CharacterCapsule>()->Move(pace * Time::delta()); }
};
LODESTONE_REGISTER(Climber);

struct ClimbCase {
  const char* name;
  /// In front of a wall whose face is the plane z = 2.
  std::string scenery;
  /// Where the top of the capsule comes to rest, or infinity if nothing stops it.
  float ceiling;
};
void PrintTo(const ClimbCase& climb, std::ostream* out) { *out << climb.name; }

class CapsuleClimbTest : public CapsuleTest, public testing::WithParamInterface<ClimbCase> {};

TEST_P(CapsuleClimbTest, RisesAlongAWallUntilSomethingFacesDownOverIt) {
  const ClimbCase& climb = GetParam();
  LoadScene("objects:\n" + climb.scenery +
            "  - {name: Climber, position: [0, 1.1, 0], components: [CharacterCapsule, Climber]}");
  // Three seconds at 2 upwards lift the top from 2.1 to 8.1 if nothing stops it, which is still
  // below the top of the wall at 10.
  Get<Climber>("Climber").pace = {0, 2, 3};
  Run(3);
  const float top = Find("Climber").position().y + 1;
  if (climb.ceiling == kInfinity) {
    EXPECT_GT(top, 7);
  } else {
    EXPECT_LE(top, climb.ceiling);
    EXPECT_GT(top, climb.ceiling - 2 * CharacterCapsule::kSkin);
  }
  EXPECT_NEAR(Find("Climber").position().z, 1.48f, 0.01f) << "it left the wall";
}

// The lip stands out by 0.02, no more than the skin, so the capsule has to slide past it. The
// overhang reaches out to z = 1.6 with its underside at 3.5 and does stop it.
INSTANTIATE_TEST_SUITE_P(
    Walls, CapsuleClimbTest,
    testing::Values(ClimbCase{"OneBlock", Block("position: [0, 5, 2.5], scale: [20, 10, 1]"),
                              kInfinity},
                    ClimbCase{"Lip",
                              Block("position: [0, 5, 2.5], scale: [20, 10, 1]") +
                                  Block("position: [0, 3.5, 1.99], scale: [20, 1, 0.02]"),
                              kInfinity},
                    ClimbCase{"Overhang",
                              Block("position: [0, 5, 2.5], scale: [20, 10, 1]") +
                                  Block("position: [0, 4, 1.8], scale: [20, 1, 0.4]"),
                              3.5f}),
    [](const auto& info) { return info.param.name; });

TEST_F(CapsuleTest, SlipsOffASteepSlopeAndReportsTheGroundLast) {
  Build(Slope(60), "[0, 6, 4]");
  Run(0.7f);
  // By now it has dropped onto the slope, and touching ground that steep must not count as
  // standing.
  EXPECT_FALSE(capsule().grounded());
  ASSERT_TRUE(RunUntil([&] { return capsule().grounded(); }));
  walker().pace = {1, 0, 1};
  Run(0.5f);
  EXPECT_NEAR(position().y, kStanding, 0.005f);
  // The move touches both the slope and the floor, and the floor, named Block, has to be reported
  // last.
  EXPECT_EQ(walker().lastHit->object().name(), "Block");
  // The velocity is what was achieved and not what was asked for: the slope takes away the part
  // along z, and the press to the ground does not show.
  EXPECT_LT(Distance(capsule().velocity(), {1, 0, 0}), 0.02f);
}

TEST_F(CapsuleTest, RisesOutOfTheFloorWhenItGrowsOrIsPutThere) {
  Build(Block("position: [10, 3, 0], scale: [4, 1, 4]"), "[0, 0.2, 0]");
  Step(2);
  EXPECT_NEAR(position().y, kStanding, 0.002f);
  // The capsule grows about its centre, so its lower end goes 0.5 into the floor and it has to be
  // lifted by as much.
  capsule().SetHeight(3);
  Step(2);
  EXPECT_NEAR(position().y, kStanding + 0.5f, 0.002f);
  capsule().SetHeight(2);
  Run(1);
  EXPECT_NEAR(position().y, kStanding, 0.002f);

  Find("Walker").SetPosition({10, kStanding, 0});
  // The underside of the block is at 2.5, so a height of 2.7 does not fit. The floor wins, and the
  // upper end goes into the ceiling.
  capsule().SetHeight(2.7f);
  Step(5);
  EXPECT_NEAR(position().y, kStanding + 0.35f, 0.01f) << "the ceiling pressed it into the floor";
  EXPECT_LT(Jitter(), 0.001f);
}

TEST_F(CapsuleTest, RidesADeckThatCarriesItAndOneThatRisesUnderIt) {
  Build(R"(
  - name: Deck
    position: [0, 5, 0]
    components: [{BoxCollider: {size: [4, 0.2, 4], center: [0, -0.1, 0]}}, {Rigidbody: {isKinematic: true}}]
)",
        "[1, 6.1, 1]");
  Object& deck = Find("Deck");
  Run(0.5f);
  for (int frame = 0; frame < 60; ++frame) {
    deck.SetPosition(deck.position() + kUp * 0.03f);
    Step();
    ASSERT_NEAR(position().y - deck.position().y, kStanding, 0.002f);
  }

  // As a child it is carried by the deck's transform, so its local position must not drift while
  // the deck turns by 1 degree and travels 0.2 in each frame.
  Find("Walker").SetParent(&deck);
  for (int frame = 0; frame < 300; ++frame) {
    deck.Rotate(Euler(0, 1, 0));
    deck.SetPosition(deck.position() + deck.forward() * 0.2f +
                     kUp * 0.05f * std::sin(frame / 9.0f));
    Step();
    ASSERT_TRUE(capsule().grounded());
    ASSERT_LT(Distance(Find("Walker").localPosition(), {1, kStanding, 1}), 0.003f);
  }
}

// A ram that rises into its housing, or falls to the floor, squeezes the capsule against what
// stays put: the ram goes into the capsule, and the capsule never into the roof or the floor.
TEST_F(CapsuleTest, AMovingDeckThatSqueezesItGoesIntoItRatherThanPushItIntoTheRoofOrFloor) {
  Build(R"(
  - {name: Roof, position: [0, 5.5, 0], scale: [10, 1, 10], components: [BoxCollider]}
  - name: Ram
    position: [0, 1, 0]
    components: [{BoxCollider: {size: [4, 0.2, 4], center: [0, -0.1, 0]}}]
)",
        "[1, 2.1, 1]");
  Object& ram = Find("Ram");
  Run(0.5f);
  constexpr float kRoof = 5;
  float highest = 0;
  for (int frame = 0; frame < 120; ++frame) {
    ram.SetPosition(ram.position() + kUp * 0.03f);
    Step();
    highest = std::max(highest, position().y + 1);
  }
  // The capsule is caught once less than its height is left under the roof, so the ram must have
  // passed 3 for the test to mean anything. It ends at 1 + 120 * 0.03 = 4.6.
  EXPECT_GT(ram.position().y, kRoof - 2) << "the ram never came up to press it";
  EXPECT_LE(highest, kRoof + 1e-3f) << "pressed into the roof";

  // Down again, past the floor, and then on the floor under a ram that comes down on it.
  ram.SetPosition({0, -2, 0});
  // The height is asked for as well, because the capsule may still count as grounded from its time
  // on the ram.
  ASSERT_TRUE(RunUntil([&] { return capsule().grounded() && position().y < 2; }));
  ram.SetPosition({0, 4, 0});
  Step();
  float lowest = kInfinity;
  for (int frame = 0; frame < 100; ++frame) {
    // The underside of the ram comes down from 3.8 to 0.8, well below the top of a capsule that
    // stands on the floor.
    ram.SetPosition(ram.position() + kDown * 0.03f);
    Step();
    lowest = std::min(lowest, position().y - 1);
  }
  EXPECT_GE(lowest, -1e-3f) << "pressed into the floor";
}

TEST_F(CapsuleTest, WandersThroughRubbleWithoutEnteringItOrBeingThrown) {
  // A fixed seed gives the same rubble and the same walk in each run, so a failing frame number
  // can be reproduced.
  RandomStream random(7);
  const char* kinds[] = {"BoxCollider", "SphereCollider", "{MeshCollider: {mesh: rock}}",
                         "{MeshCollider: {mesh: wedge}}",
                         "{MeshCollider: {mesh: cone, convex: true}}"};
  std::string rubble;
  for (int i = 0; i < 120; ++i) {
    const Vec3 place = random.InsideUnitSphere() * Vec3(12, 0.5f, 12);
    const Vec3 turn = random.InsideUnitSphere() * Vec3(40, 180, 40);
    const Vec3 size = random.InsideUnitSphere() * 1.4f + Vec3(2, 1.5f, 2);
    rubble += Block(
        fmt::format("position: [{}, {}, {}], rotation: [{}, {}, {}], scale: [{}, {}, {}]", place.x,
                    place.y, place.z, turn.x, turn.y, turn.z, size.x, size.y, size.z),
        kinds[i % std::size(kinds)]);
  }
  Build(rubble, "[0, 5, 0]");
  float walked = 0;
  int airborne = 0;
  for (int frame = 0; frame < 6000; ++frame) {
    const Vec3 before = position();
    if (frame % 40 == 0) {
      // Heads for a random point within 20 of the origin, so the walk keeps coming back to the
      // rubble. The height is dropped before the length is set, which makes the pace 4 along the
      // ground.
      walker().pace =
          Normalized((random.InsideUnitSphere() * 20.0f - before) * Vec3(1, 0, 1)) * 4.0f;
    }
    Step();
    const float stride = Length((position() - before) * Vec3(1, 0, 1));
    walked += stride;
    airborne = capsule().grounded() ? 0 : airborne + 1;
    // A frame's walk is about 4 / 60 = 0.07, so 0.3 leaves room for being pushed out but not for
    // being thrown.
    ASSERT_LT(stride, 0.3f) << "frame " << frame;
    ASSERT_LT(airborne, 120) << "frame " << frame;
    // Starts at the centre of the lower sphere and reaches as far as its radius, so any hit is a
    // surface inside the capsule. The direction is new in each frame.
    const Ray probe{position() + kDown * 0.5f, random.OnUnitSphere()};
    ASSERT_FALSE(Physics::Raycast(probe, 0.5f)) << "frame " << frame;
  }
  // Unhindered it would walk about 400 in these 100 seconds; less than 150 means that it got
  // stuck.
  EXPECT_GT(walked, 150);
}

}  // namespace
}  // namespace lodestone
