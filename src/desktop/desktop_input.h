#pragma once

#include "engine/device/input.h"

namespace lodestone {

/// The mouse and keyboard during one frame.
struct DesktopInput {
  std::bitset<256> keys;        ///< By `Key`; letters by their place on a QWERTY keyboard.
  std::bitset<3> mouseButtons;  ///< By `MouseButton`.
  Vec2 mousePosition;           ///< Pixels from the lower left.
  Vec2 mouseDelta;              ///< Pixels since the last frame; up is positive.
  float wheel = 0;              ///< Notches since the last frame; away from the user is positive.

  bool Held(Key key) const { return keys[static_cast<size_t>(key)]; }
  bool Held(MouseButton button) const { return mouseButtons[static_cast<size_t>(button)]; }
};

}  // namespace lodestone
