// Act 4's two crushers as they ship: where a ram kills one who stands still, and crossing them at
// the desktop on the cue the passage shows.

#include <fmt/format.h>

#include <algorithm>

#include "game/framework/check_point.h"
#include "game/player/player_controller.h"
#include "shipped_game_test.h"
#include "support/pilot_desktop.h"

namespace lodestone::walkthrough {
namespace {

using State = PlayerController::State;

constexpr size_t kCrushersLeg = 1;
constexpr const char* kRams[] = {"NearCrusher", "FarCrusher"};
/// A stroke at the speed the act runs them, and a little more.
constexpr float kFullCycle = 5.5f;

bool IsDead() { return PlayerController::Instance->CurState() == State::kDead; }

/// The red mark on the floor under a ram, as a rectangle of the floor.
struct Mark {
  float minX, maxX, minZ, maxZ;
  [[nodiscard]] bool Covers(float x, float z) const {
    return x >= minX && x <= maxX && z >= minZ && z <= maxZ;
  }
};

Mark MarkOf(std::string_view crusher) {
  const Object& rim = Seen(fmt::format("{}/AnvilRim", crusher));
  const Vec3 at = rim.position(), half = rim.worldScale() * 0.5f;
  return {at.x - half.x, at.x + half.x, at.z - half.z, at.z + half.z};
}

class Crushers : public ShippedGameTest {
 protected:
  /// At the crushers' doorway, as a player who has played the act so far.
  void ArriveAtTheDoorway() {
    StartAct(4);
    const Act act = ActNumbered(4);
    Play(pilot, act, 0, kCrushersLeg);
    AwaitStart(pilot, act[kCrushersLeg]);
    ASSERT_EQ(CheckPoint::LastCheckPointName, "ACT4_000.Crushers");
  }

  /// Puts the player's feet at the point, as a checkpoint does, and lets them stand there. Only
  /// while both rams are up: a player put inside a ram's head would be pushed out of it.
  void StandAt(float x, float z) {
    ASSERT_TRUE(RunUntil(
        [] { return Where("NearCrusher/Ram").y > 2 && Where("FarCrusher/Ram").y > 2; }, 10));
    player().Warp(kZero);
    player().PlayerRigTransform->SetPosition({x, 1, z});
    player().SignalWarped();
  }

  void AwaitRespawn() {
    ASSERT_TRUE(RunUntil([] { return StandsReady(); }, 30));
  }
};

TEST_F(Crushers, APlayerStandingStillDiesExactlyWhereTheFloorIsMarked) {
  ASSERT_NO_FATAL_FAILURE(ArriveAtTheDoorway());
  const Mark marks[] = {MarkOf(kRams[0]), MarkOf(kRams[1])};
  const auto marked = [&](float x, float z) {
    return std::ranges::any_of(marks, [&](const Mark& m) { return m.Covers(x, z); });
  };

  // Across the passage, and a hand's breadth either side of every edge of a mark.
  std::vector<float> zs;
  for (float z = 15; z <= 28; z += 0.25f) zs.push_back(z);
  for (const Mark& m : marks) {
    for (const float edge : {m.minZ, m.maxZ}) {
      zs.push_back(edge - 0.05f);
      zs.push_back(edge + 0.05f);
    }
  }
  std::ranges::sort(zs);
  std::string table;
  for (const float x : {-1.3f, 0.f, 1.3f}) {
    for (const float z : zs) {
      ASSERT_NO_FATAL_FAILURE(StandAt(x, z));
      const bool died = RunUntil(IsDead, kFullCycle);
      table += fmt::format("{:5.2f} {:6.2f} {} {}\n", x, z, marked(x, z) ? "marked" : "      ",
                           died ? "died" : "");
      EXPECT_EQ(died, marked(x, z)) << "standing at x " << x << ", z " << z;
      if (died) {
        ASSERT_NO_FATAL_FAILURE(AwaitRespawn());
      }
    }
  }
  std::cout << table;
}

}  // namespace
}  // namespace lodestone::walkthrough
