/*
 * Waits out a delay and then fires the animator's start trigger, once for each time that a start
 * is pending. OnEnable and Start both go through Launch, which runs the wait only while
 * shouldStartAnim is set; the routine clears that flag after the trigger, and OnDisable or
 * TriggerAnimation sets it again. Pausing and slowing go through SetSpeed and leave the pending
 * start alone.
 */
#include "game/world/crushers/animation_delay.h"

#include "engine/animation/animator.h"

namespace lodestone {

LODESTONE_REGISTER(AnimationDelay);

void AnimationDelay::Describe(Type<AnimationDelay>& type) {
  type.Field("AnimationSpeed", &AnimationDelay::AnimationSpeed);
  type.Field("DelayCrusherSpeed", &AnimationDelay::DelayCrusherSpeed);
  type.Field("animDelay", &AnimationDelay::animDelay);
  type.Field("shouldStartAnim", &AnimationDelay::shouldStartAnim);
  type.Field("isAnimPaused", &AnimationDelay::isAnimPaused);
  type.Field("restartAnimOnEnable", &AnimationDelay::restartAnimOnEnable);
  type.Field("originalAnimDelay", &AnimationDelay::originalAnimDelay);
  type.Method("PauseAnimation", &AnimationDelay::PauseAnimation);
  type.Method("ResumeAnimation", &AnimationDelay::ResumeAnimation);
  type.Method("DelayAnimationSpeed", &AnimationDelay::DelayAnimationSpeed);
  type.Method("TriggerAnimation", &AnimationDelay::TriggerAnimation);
  type.Method("RetractingBack", &AnimationDelay::RetractingBack);
  type.Method("SetRetractToTrue", &AnimationDelay::SetRetractToTrue);
  type.Method("SetRetractToFalse", &AnimationDelay::SetRetractToFalse);
}

void AnimationDelay::OnEnable() {
  animComp = GetComponent<Animator>();
  if (restartAnimOnEnable) Launch();
}

void AnimationDelay::Start() {
  // This comes before Launch because the routine waits for originalAnimDelay, not animDelay.
  originalAnimDelay = animDelay;
  animComp = GetComponent<Animator>();
  Launch();
}

void AnimationDelay::OnDisable() {
  if (!restartAnimOnEnable) return;
  // The trigger has cleared the flag by now if the animation ran, and without it the next enable
  // would start nothing.
  shouldStartAnim = true;
  if (animComp) animComp->Reset();
}

void AnimationDelay::Launch() {
  if (animComp) animComp->SetFloat("AnimSpeed", AnimationSpeed);
  if (shouldStartAnim) StartRoutine(StartAfterDelay());
}

Routine AnimationDelay::StartAfterDelay() {
  co_await Seconds(originalAnimDelay);
  if (animComp) animComp->SetTrigger("ShouldPlay");
  shouldStartAnim = false;
}

void AnimationDelay::SetSpeed(float speed, bool paused) {
  // Without an animator isAnimPaused keeps its old value too, so it does not report a pause that
  // never took hold.
  if (!animComp) return;
  animComp->speed = speed;
  isAnimPaused = paused;
}

}  // namespace lodestone
