/*
 * Links other objects to a lever through its progress, velocity or position. In Start each part
 * looks up the lever component on its Slider object. Two parts then copy curSlideProgress on every
 * fixed step, while the other two wait for a contact and act on the lever itself.
 */
#include "game/world/lever/slider_parts.h"

#include "engine/animation/animator.h"
#include "engine/physics/collision.h"
#include "game/world/lever/lerp_script.h"
#include "game/world/lever/slide_lever.h"

namespace lodestone {
namespace {

constexpr NameHash kSliderProgress = "SliderProgress";

// Reports the fault on the asking component and returns null when Slider is unset or carries no
// lever.
SlideLever* FindLever(Component& asker, const Object* slider) {
  SlideLever* lever = slider ? slider->GetComponent<SlideLever>() : nullptr;
  if (!lever) asker.ReportFault("Slider does not lead to a SlideLever");
  return lever;
}

}  // namespace

LODESTONE_REGISTER(SlideReciever);
LODESTONE_REGISTER(SliderRecieverAnimation);
LODESTONE_REGISTER(SliderBlocker);
LODESTONE_REGISTER(SliderEndScript);

void SlideReciever::Describe(Type<SlideReciever>& type) {
  type.Field("Slider", &SlideReciever::Slider);
  type.Field("endMarker", &SlideReciever::endMarker);
  type.Field("fracJourney", &SlideReciever::fracJourney);
}

void SlideReciever::Start() {
  startPos = object().position();
  sliderComp = FindLever(*this, Slider);
}

void SlideReciever::FixedUpdate() {
  if (!sliderComp) return;
  fracJourney = sliderComp->curSlideProgress;
  // Measured from the fixed startPos rather than added step by step, so it goes back as the lever
  // does: progress 0.25 on a way of 4 is 1 from the start.
  object().SetPosition(Lerp(startPos, endMarker->position(), fracJourney));
}

void SliderRecieverAnimation::Describe(Type<SliderRecieverAnimation>& type) {
  type.Field("Slider", &SliderRecieverAnimation::Slider);
  type.Field("sliderProgress", &SliderRecieverAnimation::sliderProgress);
}

void SliderRecieverAnimation::Start() {
  myAnimator = GetComponent<Animator>();
  sliderComp = FindLever(*this, Slider);
  myAnimator->SetFloat(kSliderProgress, sliderProgress);
}

void SliderRecieverAnimation::FixedUpdate() {
  if (!sliderComp || !myAnimator) return;
  sliderProgress = sliderComp->curSlideProgress;
  myAnimator->SetFloat(kSliderProgress, sliderProgress);
}

void SliderBlocker::Describe(Type<SliderBlocker>& type) {
  type.Field("Slider", &SliderBlocker::Slider);
}

void SliderBlocker::Start() { slideComp = FindLever(*this, Slider); }

void SliderBlocker::OnCollisionEnter(const Collision& collision) {
  if (!slideComp || Slider != &collision.object()) return;
  // Both lines are needed: retractSlider never zeroes a velocity, so clearing the flag alone would
  // leave the lever sliding.
  slideComp->shouldRetract = false;
  slideComp->SetVelocity(0);
}

void SliderEndScript::Describe(Type<SliderEndScript>& type) {
  type.Field("Slider", &SliderEndScript::Slider);
  type.Field("snapSpeed", &SliderEndScript::snapSpeed);
}

void SliderEndScript::Start() {
  slideComp = FindLever(*this, Slider);
  lerpComp = object().AddComponent<LerpScript>();
}

void SliderEndScript::OnTriggerEnter(Collider& other) {
  // The lerp belongs to this object but moves the lever's. A contact during a running snap is
  // ignored, since LerpTranslate would restart the journey.
  if (Slider != &other.object() || !lerpComp || lerpComp->isLerpingPos) return;
  lerpComp->LerpTranslate(*Slider, Slider->position(), object().position(), snapSpeed);
}

}  // namespace lodestone
