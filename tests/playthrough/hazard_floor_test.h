#pragma once

// What the tests of hazards that paint their floor share: the rectangles of red, a player stood
// still on them and around them, and a desktop player who stops what it does when it dies.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>

#include "shipped_game_test.h"

namespace lodestone {
class DesktopPilot;
}

namespace lodestone::walkthrough {

/// A rectangle of the floor, as a warning mark covers it.
struct FloorMark {
  float minX, maxX, minZ, maxZ;
  [[nodiscard]] bool Covers(float x, float z) const {
    return x >= minX && x <= maxX && z >= minZ && z <= maxZ;
  }
};

/// The floor that a flat box, such as a painted mark, lies over.
FloorMark FloorUnder(std::string_view nameOrPath);

class HazardFloorTest : public ShippedGameTest {
 protected:
  /// How one go at a hazard ended, alive.
  enum class Go { kCrossed, kAgain, kGiveUp };

  static bool IsDead();
  /// As a player who has played the act so far, at the start of the leg, whose checkpoint has
  /// saved as `checkpoint`.
  void ArriveAt(int act, size_t leg, std::string_view checkpoint);

  /// What `StandAt` waits for first, if set: a moment when nothing is in the way, since a player
  /// put inside a ram's head would be pushed out of it.
  std::function<bool()> safeToStand;
  /// Puts the player's feet at the point, as a checkpoint does.
  void StandAt(float x, float z);
  void AwaitRespawn();
  /// Stands the player still for `seconds` at each x, at every `step` of z from `firstZ` to
  /// `lastZ` and a hand's breadth either side of every edge of a mark, and expects a death
  /// exactly where a mark covers the spot. Prints the table.
  void ExpectDeathsExactlyOnTheMarks(std::span<const FloorMark> marks,
                                     std::initializer_list<float> xs, float firstZ, float lastZ,
                                     float step, float seconds);
  /// Plays `crossing` as a new desktop player with the seed, from the leg's start again after
  /// each death, and expects them across by the second go, so with one death at the most.
  void ExpectANewPlayerAcross(uint64_t seed, const std::function<Go(DesktopPilot&)>& crossing);

 private:
  /// The goes it took; more than the most if it never crossed.
  int GoesToCross(DesktopPilot& player, int& deaths,
                  const std::function<Go(DesktopPilot&)>& crossing);
};

}  // namespace lodestone::walkthrough
