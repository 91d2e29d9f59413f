/*
 * Drives a telekinetically gripped lever through a small level and checks how far it slides, when
 * it locks, how long it rests and how it returns. A lift and a door take their positions from the
 * same handle, so their places are a second witness to its progress. Tests grip by looking and
 * clicking, drag with the headset's touch input, then let simulated time pass before they measure.
 * Accessors look the lever up anew on each call, so they still work after a restart.
 */
#include "engine/physics/collider.h"
#include "game/world/lever/slide_lever.h"
#include "game/world/lever/slider_parts.h"
#include "support/game_test.h"

namespace lodestone {
namespace {

class LeverTest : public GameTest {
 protected:
  LeverTest() {
    StartLevel(R"(
- {template: templates/world/slide_lever.yaml, name: Lever, position: [-2, 0, 4], rotation: [0, 90, 0]}
- template: templates/world/slider_platform.yaml
  name: Lift
  position: [10, 0, 0]
  with: {lever: /Lever/Handle}
- {template: templates/world/slider_door.yaml, name: Door, position: [0, 0, 12], with: {lever: /Lever/Handle}}
- {template: templates/artifact/telekinesis_object.yaml, name: Crate, position: [0, 0.5, -4]}
)");
  }

  static SlideLever& lever() { return Get<SlideLever>("Handle"); }
  static float progress() { return lever().curSlideProgress; }
  static bool Gripping() { return player().CurState() == PlayerController::State::kTK; }

  void Grip(std::string_view name) {
    pilot.LookAt(Find(name).position());
    pilot.Click();
    Run(0.5f);
  }
  /// Pushes to the right, and a little askew.
  [[nodiscard]] bool DragUntil(const std::function<bool()>& done) {
    // Facing +z makes the push to the right run along +x, the way the handle travels. The touch
    // lasts until Untouch, so it is taken back even when the condition is never met.
    pilot.Face(0, 0);
    headset.Touch({0.9f, 0.3f});
    const bool reached = RunUntil(done);
    headset.Untouch();
    return reached;
  }
  // The platform rises by 3 and the door leaf moves from 0.75 to 2.2, both in step with the lever:
  // at 0.5 they stand at 1.5 and 1.475.
  void ExpectReceiversAt(float fraction) {
    EXPECT_NEAR(Find("Lift/Platform").position().y, 3 * fraction, 0.04f);
    EXPECT_NEAR(Find("Door/RightLeaf").position().x, Lerp(0.75f, 2.2f, fraction), 0.03f);
  }
};

TEST_F(LeverTest, LetGoHalfwayItSlidesHomeAtItsOwnPace) {
  Grip("Handle");
  ASSERT_TRUE(Gripping());
  ASSERT_TRUE(DragUntil([] { return progress() > 0.35f; }));
  Run(2);
  const float held = progress();
  Run(1);
  EXPECT_NEAR(progress(), held, 0.01f);
  ExpectReceiversAt(held);
  EXPECT_LT(Distance(Find("Handle").position(), {-2 + 4 * held, 1.2f, 4}), 0.02f);

  pilot.Click();
  Run(0.5f);
  const float released = progress();
  Run(1);
  // Going home takes six seconds for the whole way, so one second costs a sixth. The half second
  // before it keeps the moment of release out of the measurement.
  EXPECT_NEAR(released - progress(), 1.0f / 6, 0.01f);
  Run(6);
  EXPECT_LE(progress(), 0.01f);
  ExpectReceiversAt(0);

  Grip("Crate");
  ASSERT_TRUE(Gripping());
  Run(3);
  EXPECT_LE(progress(), 0.01f) << "it slid past its home";
}

TEST_F(LeverTest, DraggedFarEnoughItLocksRestsAndCanBeDraggedAgain) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Grip("Handle");
    ASSERT_TRUE(DragUntil([] { return lever().sliderCompleted; }));
    // The lock takes hold at 0.7 of the way; the lever then covers the rest by itself and shakes
    // off the grip.
    EXPECT_NEAR(progress(), 0.7f, 0.02f);
    Run(0.3f);
    EXPECT_FALSE(Gripping());
    EXPECT_EQ(progress(), 1);
    ExpectReceiversAt(1);

    Grip("Handle");
    EXPECT_FALSE(Gripping());
    Run(5.5f);
    EXPECT_EQ(progress(), 1);
    ASSERT_TRUE(RunUntil([] { return progress() < 0.99f; }, 2.5f));
    EXPECT_FALSE(lever().sliderCompleted);
    Run(9);
    EXPECT_LE(progress(), 0.01f);
  }
}

// The door waits for a player who stands between its leaves; one who leans on it shut, and drags
// the lever from there, sees it open all the same.
TEST_F(LeverTest, ThePlayerLeaningOnTheShutDoorDoesNotKeepItShut) {
  // The way leads round the lever, whose handle sweeps x from -2 to 2 at z 4, and back to the
  // middle in front of the door.
  for (const Vec3& way : {Vec3{4.5f, 0, 1}, Vec3{4.5f, 0, 8}, Vec3{0, 0, 10.5f}}) {
    ASSERT_TRUE(pilot.WalkTo(way));
  }
  pilot.Face(0, 0);
  pilot.Walk({0, 1}, 2);
  ASSERT_GT(Pilot::Feet().z, 11) << "not at the door";
  Grip("Handle");
  ASSERT_TRUE(DragUntil([] { return lever().sliderCompleted; }));
  Run(0.5f);
  ExpectReceiversAt(1);
}

// A player who comes too late sees it come home, and at once drags it again.
TEST_F(LeverTest, LockedAgainSoonAfterItLetGoItRestsAsLongAgain) {
  Restart();
  StartLevel(R"(
- {template: templates/world/slide_lever.yaml, name: Lever, position: [-2, 0, 4], rotation: [0, 90, 0],
   with: {timer: 2}}
)");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Grip("Handle");
    ASSERT_TRUE(DragUntil([] { return lever().sliderCompleted; }));
    const double locked = Time::now();
    ASSERT_TRUE(RunUntil([] { return progress() >= 1; }, 1));
    ASSERT_TRUE(RunUntil([] { return progress() < 0.99f; }, 10));
    // The rest is counted from the moment of locking, not from arrival at 1. A countdown left over
    // from the first round would make the second one too short.
    EXPECT_NEAR(Time::now() - locked, lever().completeDelay, 0.3) << "it let go early";
    ASSERT_TRUE(RunUntil([] { return progress() <= 0.01f; }, 3));
  }
}

TEST_F(LeverTest, AnEndPieceSnapsItToItself) {
  LoadScene(
      "objects: [{name: Spare, position: [0, 9, 0], components: [{LerpTest: {EndPos: [0, 9, "
      "5]}}]}]");
  Object& piece = Object::Create("EndPiece");
  piece.SetPosition({2, 1.2f, 4});
  // The piece stands where the handle is at progress 1. Its volume begins at x = -0.5, which the
  // handle's centre reaches at 0.375, well short of the lock at 0.7, so the snap must come from
  // the piece.
  auto& volume = piece.AddComponent<SphereCollider>();
  volume.SetTrigger(true);
  volume.SetRadius(2.5f);
  piece.AddComponent<SliderEndScript>().Slider = Find("Handle");
  Run(0.5f);
  EXPECT_NEAR(Find("Spare").position().z, 2.5f, 0.1f);

  Grip("Handle");
  ASSERT_TRUE(DragUntil([] { return progress() > 0.31f; }));
  Run(0.4f);
  EXPECT_EQ(progress(), 1);
  EXPECT_EQ(Find("Spare").position(), Vec3(0, 9, 5));
}

}  // namespace
}  // namespace lodestone
