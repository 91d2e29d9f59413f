/*
 * Gives tests of the artifact short ways to read its state and place and to wait for a change. The
 * accessors look up the singleton at each call, so they need a running level but stay right after
 * a restart.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/fsm/state_machine.h"
#include "game/artifact/throwable.h"
#include "game/framework/check_point.h"
#include "support/game_test.h"

namespace lodestone {

MATCHER_P2(IsWithin, distance, point, "") {
  *result_listener << fmt::format("({}, {}, {})", arg.x, arg.y, arg.z);
  // The bound is inclusive, so a distance of 0 accepts an exact match.
  return Distance(arg, point) <= distance;
}

/// A game test that follows the artifact.
class ArtifactTest : public GameTest {
 protected:
  using State = Throwable::State;

  /// A sun and a sky, for pictures.
  static constexpr const char* kDaylight = R"(
    - name: Surroundings
      rotation: [50, -30, 0]
      components:
        - Environment: {sky: materials/sky.yaml, fogColor: "#7f8ca0", fogDensity: 0.01}
        - Light: {kind: Directional, color: "#ffe9c8", intensity: 0.8}
)";

  static Throwable& artifact() { return *Throwable::Instance; }
  static State state() { return artifact().ArtifactState(); }
  static Vec3 position() { return artifact().object().position(); }
  static Vec3 At(std::string_view name) { return Find(name).position(); }
  static std::string_view StateOf(std::string_view name) {
    return Get<StateMachine>(name).stateName();
  }

  // The state is tested before the first frame, so a state already reached returns true without
  // running one.
  [[nodiscard]] bool Becomes(State wanted, float maxSeconds = 4) {
    return RunUntil([wanted] { return state() == wanted; }, maxSeconds);
  }
  /// Throws at a well, and waits until it holds the artifact.
  [[nodiscard]] bool ThrowInto(std::string_view well) {
    // Aim first: `Throw` swings around the orientation that the controller has when it begins.
    pilot.LookAt(At(well));
    pilot.Throw();
    return Becomes(State::kTrapped);
  }
};

}  // namespace lodestone
