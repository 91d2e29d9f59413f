#pragma once

// How to finish the game, written as a player would tell it. It may read the world to steer, but
// acts only through the pilot's head and controller.

#include <functional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "support/pilot.h"

namespace lodestone::walkthrough {

/// The way from one checkpoint to the next.
struct Leg {
  /// Where it starts, as `CheckPoint::LastCheckPointName` has it: "ACT2_000.Terrace".
  std::string checkpoint;
  /// Starts with the player anywhere in that checkpoint's volume: just arrived, back from the dead,
  /// or continuing in a new run. Ends in the next checkpoint's volume, or in the act's exit.
  void (*play)(Pilot&) = nullptr;
  /// If set, makes a fatal mistake from the same start.
  void (*die)(Pilot&) = nullptr;
  bool restartable = true;
};

using Act = std::vector<Leg>;
inline constexpr int kActs = 5;
/// How often a throw may miss.
inline constexpr int kTries = 8;
/// The throws and other tries that had to be made again, so far.
inline int misses = 0;

Act Act1();
Act Act2();
Act Act3();
Act Act4();
Act Act5();
/// `number` is 1 to `kActs`.
Act ActNumbered(int number);

/// The game did not go as told.
struct Stuck : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Throws `Stuck`, saying where in the walkthrough and where in the world.
void Require(bool condition, std::source_location where = std::source_location::current());

/// An active object of any loaded scene, by name or path. Throws `Stuck` when there is none.
const Object& Seen(std::string_view nameOrPath);
inline Vec3 Where(std::string_view nameOrPath) { return Seen(nameOrPath).position(); }
template <class T>
const T& Seen(std::string_view nameOrPath) {
  return *Handle<T>(Seen(nameOrPath).GetComponentInChildren<T>());
}

/// Walks to each point in turn.
void Follow(Pilot& pilot, std::initializer_list<Vec3> points,
            std::source_location where = std::source_location::current());
/// Walks towards the exit until the next scene begins to load.
void Leave(Pilot& pilot, std::string_view exit = "Exit",
           std::source_location where = std::source_location::current());
/// What `Leave` does first, if set: a trial's own mischief.
inline std::function<void(Pilot&)> beforeLeaving;
/// Returns as the ram, on its way up, clears the given height.
void AwaitRise(Pilot& pilot, std::string_view ram, float height);

/// The screen is faded in and the player stands on the ground, able to act.
bool StandsReady();
/// Waits until the leg's checkpoint has saved and the player can act.
void AwaitStart(Pilot& pilot, const Leg& leg);
/// Plays the legs from `first` up to, but not including, `last`.
void Play(Pilot& pilot, const Act& act, size_t first = 0, size_t last = SIZE_MAX);
/// Waits until the main menu can be used.
void AwaitMainMenu(Pilot& pilot);

}  // namespace lodestone::walkthrough
