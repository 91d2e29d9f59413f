/*
 * Checks a hazard in two ways: by standing a player on a grid of spots and comparing deaths with
 * the painted rectangles, and by sending a desktop player across. Both start from `ArriveAt`,
 * which plays the act up to the leg. The grid places the player directly and waits out each death
 * before the next spot. The crossing turns a death into an exception, which ends the current go
 * and lets the next one start after the respawn.
 */
#include "hazard_floor_test.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <vector>

#include "game/framework/check_point.h"
#include "game/player/player_controller.h"
#include "support/pilot_desktop.h"

namespace lodestone::walkthrough {
namespace {

/// Thrown out of whatever the desktop player was doing, on the frame they die.
struct Died {};
/// A player who has not crossed by then gives up.
constexpr int kMostGoes = 6;

}  // namespace

FloorMark FloorUnder(std::string_view nameOrPath) {
  const Object& mark = Seen(nameOrPath);
  // The half extents come from position and scale alone, so the box is taken as one unit wide and
  // square to the axes: at x 1 with scale 4 it covers -1 to 3. Without `abs` a mirrored scale
  // would swap minimum and maximum, and `Covers` would never hold.
  const Vec3 at = mark.position(), half = glm::abs(mark.worldScale()) * 0.5f;
  return {at.x - half.x, at.x + half.x, at.z - half.z, at.z + half.z};
}

bool HazardFloorTest::IsDead() {
  return PlayerController::Instance->CurState() == PlayerController::State::kDead;
}

void HazardFloorTest::ArriveAt(int act, size_t leg, std::string_view checkpoint) {
  StartAct(act);
  const Act legs = ActNumbered(act);
  Play(pilot, legs, 0, leg);
  AwaitStart(pilot, legs.at(leg));
  ASSERT_EQ(CheckPoint::LastCheckPointName, checkpoint);
}

void HazardFloorTest::StandAt(float x, float z) {
  if (safeToStand) {
    ASSERT_TRUE(RunUntil(safeToStand, 10));
  }
  player().Warp(kZero);
  player().PlayerRigTransform->SetPosition({x, 1, z});
  player().SignalWarped();
}

void HazardFloorTest::AwaitRespawn() {
  ASSERT_TRUE(RunUntil([] { return StandsReady(); }, 30));
}

void HazardFloorTest::ExpectDeathsExactlyOnTheMarks(std::span<const FloorMark> marks,
                                                    std::initializer_list<float> xs, float firstZ,
                                                    float lastZ, float step, float seconds) {
  const auto marked = [&](float x, float z) {
    return std::ranges::any_of(marks, [&](const FloorMark& m) { return m.Covers(x, z); });
  };
  // The even steps could miss an edge that is slightly off, so each z edge is also tried 0.05 to
  // either side. From 15 to 28 by 0.25 gives 53 values, and two marks add eight.
  std::vector<float> zs;
  for (float z = firstZ; z <= lastZ; z += step) zs.push_back(z);
  for (const FloorMark& m : marks) {
    for (const float edge : {m.minZ, m.maxZ}) {
      zs.push_back(edge - 0.05f);
      zs.push_back(edge + 0.05f);
    }
  }
  std::ranges::sort(zs);
  std::string table;
  for (const float x : xs) {
    for (const float z : zs) {
      ASSERT_NO_FATAL_FAILURE(StandAt(x, z));
      // `seconds` has to span a whole cycle of the hazard, or a player on a mark may outlive the
      // wait and count as safe.
      const bool died = RunUntil(IsDead, seconds);
      table += fmt::format("{:5.2f} {:6.2f} {} {}\n", x, z, marked(x, z) ? "marked" : "      ",
                           died ? "died" : "");
      EXPECT_EQ(died, marked(x, z)) << "standing at x " << x << ", z " << z;
      // A player still dead at the next spot would be counted as killed there at once.
      if (died) {
        ASSERT_NO_FATAL_FAILURE(AwaitRespawn());
      }
    }
  }
  std::cout << table;
}

int HazardFloorTest::GoesToCross(DesktopPilot& player, int& deaths,
                                 const std::function<Go(DesktopPilot&)>& crossing) {
  // A death and `kAgain` each use up one go, so a single death and then a crossing returns 2.
  // Giving up returns 7, beyond what the caller accepts.
  for (int goes = 1; goes <= kMostGoes; ++goes) {
    try {
      switch (crossing(player)) {
        case Go::kCrossed:
          return goes;
        case Go::kGiveUp:
          return kMostGoes + 1;
        case Go::kAgain:
          break;
      }
    } catch (const Died&) {
      ++deaths;
      // The exception cut the crossing short, so keys it held are still down and would act on the
      // respawned player.
      player.LetGoOfEverything();
      if (!RunUntil([] { return StandsReady(); }, 30)) return kMostGoes + 1;
    }
  }
  return kMostGoes + 1;
}

void HazardFloorTest::ExpectANewPlayerAcross(uint64_t seed,
                                             const std::function<Go(DesktopPilot&)>& crossing) {
  DesktopPilot player(
      headset, [this] { Step(); }, frameTime, seed);
  player.afterFrame = [] {
    if (IsDead()) throw Died{};
  };
  int deaths = 0;
  const int goes = GoesToCross(player, deaths, crossing);
  player.afterFrame = nullptr;
  std::cout << fmt::format("{} tries, {} deaths\n", goes, deaths);
  EXPECT_LE(deaths, 1);
  EXPECT_LE(goes, 2);
}

}  // namespace lodestone::walkthrough
