#pragma once

#include <array>
#include <bitset>

#include "engine/core/math.h"

namespace lodestone {

enum class Hand { kRight, kLeft };
enum class Button { kTrigger, kTouchpad, kBack };
enum class MouseButton { kLeft, kRight, kMiddle };
/// Letters and digits are their upper-case characters: `Key{'A'}`.
enum class Key : unsigned char {
  kTab = '\t',
  kReturn = '\r',
  kEscape = 27,
  kSpace = ' ',
  kUp = 128,
  kDown,
  kLeft,
  kRight,
  kLeftShift,
  kRightShift,
  kLeftControl,
  kLeftAlt,
};

struct ControllerSample {
  bool connected = false;
  /// In tracking space. All zero when the pose is unknown.
  Quat orientation;
  /// The system recentred the controller in this frame.
  bool recentered = false;
  bool touching = false;
  /// Each axis in -1..1, right and up positive.
  Vec2 touch;
  std::bitset<3> buttons;  ///< By `Button`.
};

/// The state of the devices during one frame.
struct InputSample {
  /// In tracking space.
  Vec3 headPosition;
  Quat headRotation;
  std::array<ControllerSample, 2> controllers;  ///< By `Hand`.
  /// The hand that the player chose in the system's settings.
  Hand dominantHand = Hand::kRight;

  // For developer tools only.
  std::bitset<256> keys;
  std::bitset<3> mouseButtons;
  Vec2 mousePosition;  ///< Pixels from the lower left.
  Vec2 mouseDelta;
};

/// This frame's input, and what changed since the last.
class Input {
 public:
  static const InputSample& current() { return current_; }
  static const ControllerSample& controller(Hand hand) {
    return current_.controllers[static_cast<size_t>(hand)];
  }

  static bool Held(Hand hand, Button button) { return IsDown(current_, hand, button); }
  static bool Held(Key key) { return IsDown(current_, key); }
  static bool Held(MouseButton button) { return IsDown(current_, button); }
  /// Both take the arguments of `Held`.
  static bool Pressed(auto... what) { return Held(what...) && !IsDown(previous_, what...); }
  static bool Released(auto... what) { return !Held(what...) && IsDown(previous_, what...); }

 private:
  friend class Engine;

  static bool IsDown(const InputSample& sample, Hand hand, Button button) {
    return sample.controllers[static_cast<size_t>(hand)].buttons[static_cast<size_t>(button)];
  }
  static bool IsDown(const InputSample& sample, Key key) {
    return sample.keys[static_cast<size_t>(key)];
  }
  static bool IsDown(const InputSample& sample, MouseButton button) {
    return sample.mouseButtons[static_cast<size_t>(button)];
  }

  static inline InputSample current_;
  static inline InputSample previous_;
};

}  // namespace lodestone
