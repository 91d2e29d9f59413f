// Act 3's two crushers as they ship: where a ram kills one who stands still, and crossing the slow
// one at the desktop on the cue its passage shows.

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

#include "game/framework/check_point.h"
#include "game/player/player_controller.h"
#include "hazard_floor_test.h"
#include "support/pilot_desktop.h"

namespace lodestone::walkthrough {
namespace {

constexpr size_t kCrushersLeg = 2;
constexpr const char* kRams[] = {"SlowCrusher", "FastCrusher"};
/// A stroke of the slow ram, and a little more; the fast one strikes three times in it.
constexpr float kFullCycle = 5.5f;

/// The red mark on the floor under a ram.
FloorMark MarkOf(std::string_view crusher) {
  return FloorUnder(fmt::format("{}/AnvilRim", crusher));
}

class ActThreeCrushers : public HazardFloorTest {
 protected:
  // Only while both rams are up.
  ActThreeCrushers() {
    safeToStand = [] { return Where("SlowCrusher/Ram").y > 2 && Where("FastCrusher/Ram").y > 2; };
  }

  /// Before the slow crusher, as a player who has played the act so far.
  void ArriveAtTheHall() { ArriveAt(3, kCrushersLeg, "ACT3_000.Crushers"); }
};

TEST_F(ActThreeCrushers, APlayerStandingStillDiesExactlyWhereTheFloorIsMarked) {
  ASSERT_NO_FATAL_FAILURE(ArriveAtTheHall());
  const FloorMark marks[] = {MarkOf(kRams[0]), MarkOf(kRams[1])};
  // From the slow crusher's mouth to past the fast one.
  ExpectDeathsExactlyOnTheMarks(marks, {-1.3f, 0.f, 1.3f}, 38.5f, 59.5f, 0.5f, kFullCycle);
}

/// Where a player waits for the way to clear: a step before the slow ram's red.
constexpr Vec3 kMouth{0, 0, 39.3f};
/// The next checkpoint, between the two rams.
constexpr Vec3 kBeyond{0, 0, 49.5f};

/// The slow crusher's green, if it lights the passage in the middle of the view.
bool GoShows() {
  const Object* lamps = Object::FindInScenes("SlowCrusher/Lamps");
  if (!lamps || !lamps->Find("Go")->activeInHierarchy()) return false;
  const Object& head = *PlayerController::Instance->LookAtTransform;
  const Vec3 passage = Where("SlowCrusher") + kUp * 1.5f;
  return Angle(head.forward(), passage - Pilot::Eye()) < 30;
}

class ActThreeCrushersAtTheDesktop
    : public ActThreeCrushers,
      public testing::WithParamInterface<std::tuple<float, uint64_t>> {
 protected:
  ActThreeCrushersAtTheDesktop() { frameTime = 1 / std::get<0>(GetParam()); }

  /// Waits at the mouth, looking ahead, and goes on the green without stopping.
  static Go Cross(DesktopPilot& player) {
    if (!player.WalkTo(kMouth)) return Go::kAgain;
    player.LookAt(Pilot::Eye() + kForward);
    if (!player.AwaitCue(GoShows, 15)) return Go::kGiveUp;
    const bool through =
        player.WalkTo(kBeyond) && CheckPoint::LastCheckPointName == "ACT3_000.Blocker";
    return through ? Go::kCrossed : Go::kAgain;
  }
};

// Each run is a new player, who crosses by the second try, and so dies once at the most.
TEST_P(ActThreeCrushersAtTheDesktop, APlayerWhoWaitsAtTheMouthAndGoesOnTheGreenCrosses) {
  ASSERT_NO_FATAL_FAILURE(ArriveAtTheHall());
  ExpectANewPlayerAcross(std::get<1>(GetParam()), Cross);
}

INSTANTIATE_TEST_SUITE_P(FrameRateAndSeed, ActThreeCrushersAtTheDesktop,
                         testing::Combine(testing::Values(20.f, 30.f, 45.f, 60.f),
                                          testing::Values(11, 12, 13, 14, 15)));

}  // namespace
}  // namespace lodestone::walkthrough
