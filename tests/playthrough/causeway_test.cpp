// Act 4's causeway as it ships: where a launcher's shot hits one who stands still, the flare that
// comes before each shot, crossing it at the desktop on that cue, and its kerbs.

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "engine/core/time.h"
#include "game/framework/check_point.h"
#include "hazard_floor_test.h"
#include "support/pilot_desktop.h"
#include "support/screenshot.h"

namespace lodestone::walkthrough {
namespace {

constexpr size_t kCausewayLeg = 6;
constexpr std::array<const char*, 3> kLanes = {"FirstCrossfire", "SecondCrossfire",
                                               "ThirdCrossfire"};
/// A shot at every lane, each from its flare to the end of its flight across the way.
constexpr float kFullCycle = 3.5f;
/// Past the last lane, on the far landing.
constexpr float kFarSide = 159;

/// The red band across the way.
FloorMark BandOf(std::string_view lane) { return FloorUnder(fmt::format("{}/Warning", lane)); }

bool Flaring(std::string_view lane) {
  const Object* flare = Seen(lane).Find("Flare");
  return flare != nullptr && flare->activeInHierarchy();
}

class Causeway : public HazardFloorTest {
 protected:
  /// At the causeway's checkpoint, as a player who has played the act so far.
  void ArriveAtTheCauseway() { ArriveAt(4, kCausewayLeg, "ACT4_000.Causeway"); }
};

TEST_F(Causeway, APlayerStandingStillIsHitExactlyWhereALaneIsRed) {
  ASSERT_NO_FATAL_FAILURE(ArriveAtTheCauseway());
  std::vector<FloorMark> bands;
  for (const char* lane : kLanes) bands.push_back(BandOf(lane));
  // Along the way.
  ExpectDeathsExactlyOnTheMarks(bands, {-1.2f, 0.f, 1.2f}, 136, 156, 0.5f, kFullCycle);
}

// Every shot comes after its lane has flared for a moment, and the flare shows down the causeway
// to one who stands at its start.
TEST_F(Causeway, EachLaneFlaresBeforeItsShotInViewFromTheStart) {
  ASSERT_NO_FATAL_FAILURE(ArriveAtTheCauseway());
  ASSERT_TRUE(pilot.WalkTo({0, 0, 134}));
  pilot.LookAt(Pilot::Eye() + kForward);

  std::array<float, kLanes.size()> flaringFor{};
  std::array<bool, kLanes.size()> flying{};
  std::array<int, kLanes.size()> shots{};
  std::array<bool, kLanes.size()> seenLit{};
  // A shot already on its way counts from the next one.
  for (size_t i = 0; i < kLanes.size(); ++i) {
    flying[i] = Seen(kLanes[i]).Find("Launcher/Shot")->activeSelf();
  }
  const double start = Time::now();
  while (Time::now() - start < 8) {
    Step();
    for (size_t i = 0; i < kLanes.size(); ++i) {
      const bool flight = Seen(kLanes[i]).Find("Launcher/Shot")->activeSelf();
      if (flight && !flying[i]) {
        ++shots[i];
        EXPECT_GE(flaringFor[i], 0.5f) << kLanes[i] << " fired unannounced";
      }
      flying[i] = flight;
      flaringFor[i] = Flaring(kLanes[i]) ? flaringFor[i] + frameTime : 0;
      // Seen from the start of the way: the band's middle is brighter than its red.
      if (!seenLit[i] && flaringFor[i] > 0.3f) {
        const Color seen = Screenshot(fmt::format("causeway_flare_{}", i))
                               .AtWorld(Where(fmt::format("{}/Warning", kLanes[i])));
        EXPECT_GT(seen.g, 0.5f) << kLanes[i] << " flares unseen";
        seenLit[i] = true;
      }
    }
  }
  for (size_t i = 0; i < kLanes.size(); ++i) {
    EXPECT_GE(shots[i], 2) << kLanes[i];
    EXPECT_TRUE(seenLit[i]) << kLanes[i];
  }
}

class CausewayAtTheDesktop : public Causeway,
                             public testing::WithParamInterface<std::tuple<float, uint64_t>> {
 protected:
  CausewayAtTheDesktop() { frameTime = 1 / std::get<0>(GetParam()); }

  /// Stops a step before each lane's red, waits for the flare to go dark after its shot, and goes
  /// on.
  static Go Cross(DesktopPilot& player) {
    for (const char* lane : kLanes) {
      if (!player.WalkTo({0, 0, BandOf(lane).minZ - 0.8f})) return Go::kAgain;
      player.LookAt(Pilot::Eye() + kForward);
      bool sawFlare = false;
      const auto flareDied = [&] {
        sawFlare = sawFlare || Flaring(lane);
        return sawFlare && !Flaring(lane);
      };
      if (!player.AwaitCue(flareDied, 15)) return Go::kGiveUp;
    }
    const bool across = player.WalkTo({0, 0, kFarSide}) && Pilot::Feet().z > kFarSide - 1.5f;
    return across ? Go::kCrossed : Go::kAgain;
  }
};

// Each run is a new player, who crosses at the first try or, at the most, the second.
TEST_P(CausewayAtTheDesktop, APlayerWhoGoesWhenTheFlareDiesCrosses) {
  ASSERT_NO_FATAL_FAILURE(ArriveAtTheCauseway());
  ExpectANewPlayerAcross(std::get<1>(GetParam()), Cross);
}

INSTANTIATE_TEST_SUITE_P(FrameRateAndSeed, CausewayAtTheDesktop,
                         testing::Combine(testing::Values(20.f, 30.f, 45.f, 60.f),
                                          testing::Values(1, 2, 3, 4, 5)));

class CausewayKerbs : public CausewayAtTheDesktop {};

// Holding W from the start of the way with the view a little off straight, a walker reaches the
// far landing. The launchers are stopped: this is about the edges, not the shots.
TEST_P(CausewayKerbs, AWalkerWhoseViewIsOffStraightStaysOnTheWay) {
  ASSERT_NO_FATAL_FAILURE(ArriveAtTheCauseway());
  for (const char* lane : kLanes) Object::FindInScenes(lane)->SetActive(false);
  DesktopPilot player(
      headset, [this] { Step(); }, frameTime, std::get<1>(GetParam()));
  for (const float off : {-10.f, -5.f, 5.f, 10.f}) {
    SCOPED_TRACE(testing::Message() << "view " << off << " degrees off");
    StandAt(0, 133.5f);
    ASSERT_TRUE(RunUntil([] { return StandsReady(); }, 5));
    const float turn = glm::radians(off);
    player.LookAt(Pilot::Eye() + Vec3{std::sin(turn), 0, std::cos(turn)});
    float lowest = Pilot::Feet().y;
    EXPECT_TRUE(player.WalkUntil(
        {0, 1},
        [&] {
          lowest = std::min(lowest, Pilot::Feet().y);
          return Pilot::Feet().z > kFarSide - 2 || Pilot::Feet().y < -1;
        },
        30));
    EXPECT_GT(lowest, -0.3f);
    EXPECT_GT(Pilot::Feet().z, kFarSide - 2.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(FrameRate, CausewayKerbs,
                         testing::Combine(testing::Values(20.f, 60.f), testing::Values(1)));

}  // namespace
}  // namespace lodestone::walkthrough
