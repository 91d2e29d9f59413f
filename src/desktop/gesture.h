#pragma once

#include <span>

#include "engine/core/math.h"

namespace lodestone {

/// One stretch of a scripted movement of the simulated hand.
struct Beat {
  enum class Arm { kAim, kSwing, kShowWrist };

  /// It lasts until both have passed: the game counts some things in frames and some in seconds.
  int frames = 1;
  float seconds = 0;
  Arm arm = Arm::kAim;
  bool trigger = false;
  /// Takes the touchpad from the keyboard, and works it as below.
  bool ownsPad = false;
  bool padClick = false;
  Vec2 touch;
};

/// Performs what is awkward with a mouse, one movement at a time.
class Gesture {
 public:
  enum class Kind { kThrow, kRecall, kOpenMenu, kTurnLeft, kTurnRight, kTurnAround };

  static bool ClicksPad(Kind kind) { return kind >= Kind::kTurnLeft; }

  bool running() const { return !beats_.empty(); }
  void Start(Kind kind);
  /// Ends a glance at the wrist before it has clicked the light. False if none was under way.
  bool CancelMenuOpening();
  bool OpeningMenu() const { return running() && kind_ == Kind::kOpenMenu; }
  /// The beat for this frame; an idle one when nothing runs.
  Beat Advance(float frameTime);

 private:
  std::span<const Beat> beats_;
  Kind kind_ = Kind::kThrow;
  bool clicked_ = false;
  int frames_ = 0;
  float seconds_ = 0;
};

}  // namespace lodestone
