// Act 4's two crushers as they ship: where a ram kills one who stands still, and crossing them at
// the desktop on the cue the passage shows.

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

#include "game/framework/check_point.h"
#include "game/player/player_controller.h"
#include "hazard_floor_test.h"
#include "support/pilot_desktop.h"
#include "support/screenshot.h"

namespace lodestone::walkthrough {
namespace {

constexpr size_t kCrushersLeg = 1;
constexpr const char* kRams[] = {"NearCrusher", "FarCrusher"};
/// A stroke at the speed the act runs them, and a little more.
constexpr float kFullCycle = 5.5f;

/// The red mark on the floor under a ram.
FloorMark MarkOf(std::string_view crusher) {
  return FloorUnder(fmt::format("{}/AnvilRim", crusher));
}

class Crushers : public HazardFloorTest {
 protected:
  // Only while both rams are up.
  Crushers() {
    safeToStand = [] { return Where("NearCrusher/Ram").y > 2 && Where("FarCrusher/Ram").y > 2; };
  }

  /// At the crushers' doorway, as a player who has played the act so far.
  void ArriveAtTheDoorway() { ArriveAt(4, kCrushersLeg, "ACT4_000.Crushers"); }
};

TEST_F(Crushers, APlayerStandingStillDiesExactlyWhereTheFloorIsMarked) {
  ASSERT_NO_FATAL_FAILURE(ArriveAtTheDoorway());
  const FloorMark marks[] = {MarkOf(kRams[0]), MarkOf(kRams[1])};
  // Across the passage.
  ExpectDeathsExactlyOnTheMarks(marks, {-1.3f, 0.f, 1.3f}, 15, 28, 0.25f, kFullCycle);
}

/// Whether the colour is the red of a warning mark.
bool IsRed(Color seen) { return seen.r > seen.g + 0.3f && seen.r > seen.b + 0.3f; }

// Wherever a player stands, looking down shows red under their feet exactly where a ram would kill
// them: not only at the ends of the footprint.
TEST_F(Crushers, TheFloorUnderThePlayersFeetIsRedExactlyWhereARamKills) {
  ASSERT_NO_FATAL_FAILURE(ArriveAtTheDoorway());
  const FloorMark marks[] = {MarkOf(kRams[0]), MarkOf(kRams[1])};
  for (const float x : {-1.3f, 0.f, 1.3f}) {
    for (float z = 15.25f; z <= 28; z += 0.5f) {
      // Only while alive and in plain view: the rams go on falling while the table is walked.
      do {
        if (IsDead()) {
          ASSERT_NO_FATAL_FAILURE(AwaitRespawn());
        }
        ASSERT_NO_FATAL_FAILURE(StandAt(x, z));
        pilot.LookAt(Pilot::Feet() + kForward * 0.05f);
        Step();
      } while (IsDead() || !StandsReady());
      const Vec3 feet = Pilot::Feet();
      const bool red = IsRed(Screenshot().AtWorld(feet));
      const bool marked =
          std::ranges::any_of(marks, [&](const FloorMark& m) { return m.Covers(feet.x, feet.z); });
      EXPECT_EQ(red, marked) << "standing at x " << feet.x << ", z " << feet.z;
    }
  }
}

/// Where a player waits for the way to clear: a step before the near ram's red.
constexpr Vec3 kMouth{0, 0, 15.3f};
/// The next checkpoint, beyond both rams.
constexpr Vec3 kBeyond{0, 0, 31.5f};

/// The floor between the rams, where a player may stop and wait for the far one.
constexpr Vec3 kBetween{0, 0, 21.25f};

/// The crusher's green, if it lights its passage in the middle of the view.
bool GoShows(std::string_view crusher) {
  const Object* go = Seen(fmt::format("{}/Lamps", crusher)).Find("Go");
  if (go == nullptr || !go->activeInHierarchy()) return false;
  const Object& head = *PlayerController::Instance->LookAtTransform;
  const Vec3 passage = Where(crusher) + kUp * 1.5f;
  return Angle(head.forward(), passage - Pilot::Eye()) < 30;
}
bool NearGoShows() { return GoShows(kRams[0]); }

/// The share of the picture that shows green light: green well above red and blue.
float GreenShare(const Picture& picture) {
  int green = 0, all = 0;
  for (float y = 0.01f; y < 1; y += 0.02f) {
    for (float x = 0.01f; x < 1; x += 0.02f, ++all) {
      const Color seen = picture.At({x, y});
      green += seen.g > seen.r + 0.15f && seen.g > seen.b + 0.05f;
    }
  }
  return static_cast<float>(green) / static_cast<float>(all);
}

class CrushersAtTheDesktop : public Crushers,
                             public testing::WithParamInterface<std::tuple<float, uint64_t>> {
 protected:
  CrushersAtTheDesktop() { frameTime = 1 / std::get<0>(GetParam()); }

  enum class Way {
    kOnTheNearGreen,
    /// The far ram's green, seen through the near one's passage while the near one is not green.
    kOnTheFarGreen,
    /// On the near green to the floor between the rams, and on from there on the far one's.
    kStoppingBetween,
  };

  /// Waits at the mouth, looking ahead, and goes on a green the way says, without stopping.
  static Go Cross(DesktopPilot& player, Way way) {
    const auto farGreenOnly = [] { return !NearGoShows() && GoShows(kRams[1]); };
    if (!player.WalkTo(kMouth)) return Go::kAgain;
    player.LookAt(Pilot::Eye() + kForward);
    if (!player.AwaitCue(
            way == Way::kOnTheFarGreen ? std::function<bool()>(farGreenOnly) : NearGoShows, 15)) {
      return Go::kGiveUp;
    }
    if (way == Way::kStoppingBetween) {
      if (!player.WalkTo(kBetween)) return Go::kAgain;
      player.LookAt(Pilot::Eye() + kForward);
      if (!player.AwaitCue([] { return GoShows(kRams[1]); }, 15)) return Go::kGiveUp;
    }
    const bool through =
        player.WalkTo(kBeyond) && CheckPoint::LastCheckPointName == "ACT4_000.Sleeper";
    return through ? Go::kCrossed : Go::kAgain;
  }

  void CrossAsANewPlayer(Way way) {
    ASSERT_NO_FATAL_FAILURE(ArriveAtTheDoorway());
    ExpectANewPlayerAcross(std::get<1>(GetParam()),
                           [way](DesktopPilot& player) { return Cross(player, way); });
  }
};

// Each run is a new player, who crosses by the second try, and so dies once at the most.
TEST_P(CrushersAtTheDesktop, APlayerWhoWaitsAtTheMouthAndGoesOnTheGreenCrosses) {
  CrossAsANewPlayer(Way::kOnTheNearGreen);
}

// The far ram's green shows straight ahead from the mouth, at other times than the near one's: one
// who takes it for theirs still crosses.
TEST_P(CrushersAtTheDesktop, APlayerWhoGoesFromTheMouthOnTheFarGreenCrosses) {
  CrossAsANewPlayer(Way::kOnTheFarGreen);
}

// One who stops on the floor between the rams is safe there, and the far ram's own green takes
// them on.
TEST_P(CrushersAtTheDesktop, APlayerWhoWaitsBetweenTheRamsAndGoesOnTheFarGreenCrosses) {
  CrossAsANewPlayer(Way::kStoppingBetween);
}

INSTANTIATE_TEST_SUITE_P(FrameRateAndSeed, CrushersAtTheDesktop,
                         testing::Combine(testing::Values(20.f, 30.f, 45.f, 60.f),
                                          testing::Values(1, 2, 3, 4, 5)));

TEST_F(Crushers, TheGreenShowsFromTheMouthInAPlainView) {
  ASSERT_NO_FATAL_FAILURE(ArriveAtTheDoorway());
  ASSERT_TRUE(pilot.WalkTo(kMouth));
  pilot.LookAt(Pilot::Eye() + kForward);
  const Object& lamps = Seen("NearCrusher/Lamps");
  ASSERT_TRUE(pilot.WaitUntil([&] { return !lamps.Find("Go")->activeInHierarchy(); }));
  const Picture waiting = Screenshot("crushers_wait");
  ASSERT_TRUE(pilot.WaitUntil([&] { return lamps.Find("Go")->activeInHierarchy(); }));
  const Picture going = Screenshot("crushers_go");
  // The ram is still low: the green comes as it rises, not once it is out of sight.
  EXPECT_LT(Where("NearCrusher/Ram").y, 2);
  EXPECT_GT(GreenShare(going), 0.05f);
  EXPECT_LT(GreenShare(waiting), 0.02f);
}

}  // namespace
}  // namespace lodestone::walkthrough
