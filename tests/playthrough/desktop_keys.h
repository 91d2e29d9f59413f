#pragma once

// A shipped game played with the desktop's keys and mouse alone, a frame at a time.

#include "desktop/simulator.h"
#include "shipped_game_test.h"

namespace lodestone::walkthrough {

class DesktopKeysTest : public ShippedGameTest {
 protected:
  void Frame() {
    headset.input = desktop.Sample(frameTime);
    desktop.input.mouseDelta = {};
    Step();
  }
  void Hold(Key key, bool down) { desktop.input.keys[static_cast<size_t>(key)] = down; }
  void LetGo() { desktop.input = {}; }
  /// Runs for that long, or until `done`; whether it came.
  bool Run(
      float seconds, const std::function<bool()>& done = [] { return false; }) {
    for (float t = 0; t < seconds - frameTime / 2; t += frameTime) {
      Frame();
      if (done()) return true;
    }
    return false;
  }
  /// Moves the mouse so that the view turns right by that many degrees, and runs a frame.
  void TurnRight(float degrees) {
    desktop.input.mouseDelta = {degrees / Simulator::kDegreesPerPixel, 0};
    headset.input = desktop.Sample(frameTime);
    desktop.input.mouseDelta = {};
    Step();
  }
  /// Puts the player's feet there, in the air or on the ground, with no motion left over.
  void PutFeetAt(Vec3 feet) {
    player().object().SetPosition(feet + kUp * (player().GetPlayerHeight() / 2 + 0.02f));
    player().JetpackForce = 0;
    player().MoveThrottle = kZero;
  }

  Simulator desktop;
};

}  // namespace lodestone::walkthrough
