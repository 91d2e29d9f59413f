// Act 2's summit island, walked across to the tower with W held, as a player does who has flown in
// from the chase.

#include <gmock/gmock.h>

#include "desktop_keys.h"

namespace lodestone::walkthrough {
namespace {

using State = PlayerController::State;

/// The summit's paving begins here, one metre above the rock round its rim; the tower's face.
constexpr float kPavingTop = 17;
constexpr float kRimZ = 156.4f;
constexpr float kTowerFace = 175;
/// Across the island: in front of the tower, and beside it.
constexpr float kLanes[] = {-4.5f, -2, 0, 2, 4.5f};
/// How far off the straight way the view is turned.
constexpr float kYaws[] = {-10, 0, 10};

struct Start {
  const char* name;
  Vec3 feet;
};
/// The checkpoint; and the rock under the paving's edge, where one who comes in from the chase a
/// little short comes down.
const Start kStarts[] = {{"checkpoint", {0, kPavingTop, 162}}, {"rim", {0, kPavingTop - 1, kRimZ}}};

class SummitWalk : public DesktopKeysTest, public testing::WithParamInterface<int> {
 protected:
  SummitWalk() {
    StartAct(2);
    Require(pilot.WaitUntil(StandsReady, 30));
    frameTime = 1.0f / static_cast<float>(GetParam());
  }

  void FaceYaw(float yaw) {
    const Vec3 ahead = player().LookAtTransform->forward();
    TurnRight(yaw - std::atan2(ahead.x, ahead.z) * kRadToDeg);
  }
};

// Wherever a player starts across the island and however they hold the view, up to 10 degrees
// off, W carries them up onto the paving and on to the tower's base, or past its side.
TEST_P(SummitWalk, WithWHeldThePlayerReachesTheTower) {
  std::vector<std::string> stalled;
  for (const Start& start : kStarts) {
    for (const float lane : kLanes) {
      for (const float yaw : kYaws) {
        LetGo();
        PutFeetAt(start.feet + kRight * lane);
        ASSERT_TRUE(Run(3, [] { return player().CurState() == State::kOnGround; }));
        FaceYaw(yaw);
        Hold(Key{'W'}, true);
        const bool there = Run(15, [] { return Pilot::Feet().z > kTowerFace - 0.7f; });
        LetGo();
        if (!there) {
          const Vec3 feet = Pilot::Feet();
          stalled.push_back(
              fmt::format("from the {} at x {}, {} degrees off: stopped at ({:.2f}, "
                          "{:.2f}, {:.2f})",
                          start.name, lane, yaw, feet.x, feet.y, feet.z));
        }
      }
    }
  }
  EXPECT_THAT(stalled, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Fps, SummitWalk, testing::Values(20, 30, 45, 60),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace lodestone::walkthrough
