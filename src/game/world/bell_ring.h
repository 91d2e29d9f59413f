#pragma once

#include "engine/core/component.h"

namespace lodestone {

class Animator;

/// Records how far the three bells of a puzzle have been rung in order. All bells share the record;
/// what comes of it is for the level's state machines to decide.
class BellRing final : public Component {
 public:
  enum class RingState { None, bellOne, bellTwo, bellThree };

  static inline RingState MyRingState = RingState::None;
  static inline bool shouldWallRetract = true;
  /// The global variable "WallLerpValue".
  static inline float WallAnimProgress = 0;
  /// Of the first bell's `WallAnim`.
  static inline Handle<Animator> WallAnimAnimator;

  static void Describe(Type<BellRing>& type);

  static void ActivateBellOne() { Ring(MyRingState, RingState::bellOne); }
  static void ActivateBellTwo() { Ring(RingState::bellOne, RingState::bellTwo); }
  static void ActivateBellThree() { Ring(RingState::bellTwo, RingState::bellThree); }
  // Both act only once all three have rung.
  static void DeactivateBellTwo() { FallBackTo(RingState::bellOne); }
  static void DeactivateBellThree() { FallBackTo(RingState::bellTwo); }

  Handle<Object> WallAnim;

 private:
  void Start() override;
  void Update() override;

  static void Ring(RingState from, RingState to);
  static void FallBackTo(RingState state);
};

}  // namespace lodestone
