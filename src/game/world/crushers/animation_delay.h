#pragma once

#include "engine/core/component.h"

namespace lodestone {

class Animator;

/// Starts the animator on its object after a delay, by the trigger "ShouldPlay", and lets others
/// hold and slow it. It paces the crushers.
class AnimationDelay final : public Component {
 public:
  static void Describe(Type<AnimationDelay>& type);

  void PauseAnimation() { SetSpeed(0, true); }
  void ResumeAnimation() { SetSpeed(AnimationSpeed, false); }
  void DelayAnimationSpeed() { SetSpeed(DelayCrusherSpeed, false); }
  /// Makes a start pending, for the next time that this is enabled.
  void TriggerAnimation() { shouldStartAnim = true; }

  /// Animation events mark the crusher's way back.
  bool RetractingBack() const { return retractingBack; }
  void SetRetractToTrue() { retractingBack = true; }
  void SetRetractToFalse() { retractingBack = false; }

  /// Also given to the animator, as "AnimSpeed".
  float AnimationSpeed = 1;
  float DelayCrusherSpeed = 0.5f;
  float animDelay = 2;
  bool shouldStartAnim = true;
  bool isAnimPaused = false;
  /// Every enable starts the animation afresh. The very first does so without `animDelay`.
  bool restartAnimOnEnable = true;
  /// The delay that is waited: `animDelay` from `Start` on.
  float originalAnimDelay = 0;

 private:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  void Launch();
  Routine StartAfterDelay();
  void SetSpeed(float speed, bool paused);

  Handle<Animator> animComp;
  bool retractingBack = false;
};

}  // namespace lodestone
