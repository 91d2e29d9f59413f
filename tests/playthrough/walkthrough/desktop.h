#pragma once

// The walkthrough played a second time, as a person at a desktop plays it: with the keys and the
// mouse only, aiming and timing no better than a hand does, dying now and then and trying again.

#include <string>
#include <vector>

#include "support/pilot_desktop.h"
#include "walkthrough.h"

namespace lodestone::walkthrough {

/// The frame rate of a modest desktop.
inline constexpr float kDesktopFrameTime = 1.0f / 30;
/// A puzzle that kills the player more often, or that sends them back alive more often, ends the
/// run.
inline constexpr int kMostDeaths = 6;
inline constexpr int kMostRetries = 6;

/// What one way from a checkpoint to the next cost the player.
struct PuzzleCost {
  /// The checkpoint it starts from.
  std::string puzzle;
  /// One for each go at it: the first, one after each death or walk back, and one for each throw
  /// made again after a miss.
  int tries = 0;
  int deaths = 0;
  /// Times the player, alive but off the way, walked back to its checkpoint to start again.
  int retries = 0;
  /// For each of those, where in the walkthrough the way was lost: "stuck in act2.cpp:23".
  std::vector<std::string> lostAt;
  /// Presses of F.
  int throws = 0;
  /// Deaths in it that sent the player back to an earlier checkpoint than its own.
  int setBacks = 0;
  /// Game time spent in it, deaths and respawns included.
  double seconds = 0;
};

struct DesktopRun {
  uint64_t seed = 0;
  /// In the order of play; a puzzle not reached is missing.
  std::vector<PuzzleCost> puzzles;
  /// Empty if the run reached the main menu after the credits.
  std::string failure;
};

/// Plays the acts from `firstAct` on, from wherever that act is starting, to the main menu after
/// the credits. Never throws for the game's sake: a run that cannot go on says why in `failure`.
DesktopRun PlayAtTheDesktop(DesktopPilot& pilot, uint64_t seed, int firstAct = 1);

/// Plays only these legs, from wherever the first is starting, and stops after the last.
DesktopRun PlayLegsAtTheDesktop(DesktopPilot& pilot, uint64_t seed, const Act& legs);

/// A row for each puzzle: the median and the worst tries, all deaths, the most in one run and the
/// median time; then the runs that did not finish.
std::string Table(const std::vector<DesktopRun>& runs);

}  // namespace lodestone::walkthrough
