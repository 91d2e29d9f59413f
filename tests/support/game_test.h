#pragma once

#include <string>

#include "game/player/player_controller.h"
#include "support/engine_test.h"
#include "support/pilot.h"

namespace lodestone {

struct LevelOptions {
  /// Of the player's feet.
  Vec3 spawn = kZero;
  float yaw = 0;
  /// Adds "Floor", 200 m square, with its top at height 0.
  bool floor = true;
  std::string name = "WAD_TEST_000";
};

/// The running game, in a small level:
///
///   StartLevel(R"(
///     - name: Block
///       position: [0, 1, 6]
///       components: [BoxCollider]
///   )");
///   pilot.LookAt(Find("Block").position());
class GameTest : public EngineTest {
 protected:
  /// Boots, loads a level of these objects and runs until the player stands in it, ready to act.
  /// `objects` is a YAML list, at any indentation. It may be called again after `Restart`.
  void StartLevel(const std::string& objects = {}, const LevelOptions& options = {});

  // The steps of `StartLevel`, for tests that need to come between them.
  /// Loads the persistent tree and the rig, and runs no frame.
  void BootGame(const LevelOptions& options = {});
  /// Makes the level available under `options.name`.
  void AddLevel(const std::string& objects, const LevelOptions& options = {});
  /// Until the screen is faded in, the player stands and the artifact may be used. Throws if that
  /// does not come.
  void WaitUntilReady();

  static PlayerController& player() { return *PlayerController::Instance; }

  Pilot pilot{headset, [this] { Step(); }};
};

}  // namespace lodestone
