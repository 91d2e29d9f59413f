#include "game/world/lever/slide_lever.h"

#include "engine/physics/rigidbody.h"
#include "game/artifact/outline_on_gaze.h"
#include "game/player/player_input.h"
#include "game/world/lever/lerp_script.h"

namespace lodestone {
namespace {

/// The progress up to which the lever counts as being at its start.
constexpr float kAtStart = 0.01f;
/// Rounding must not keep a lever that has snapped to the end from ever resting there.
constexpr float kAtEnd = 0.9999f;

}  // namespace

LODESTONE_REGISTER(SlideLever);

void SlideLever::Describe(Type<SlideLever>& type) {
  type.Field("debug", &SlideLever::debug);
  type.Field("SliderEnd", &SlideLever::SliderEnd);
  type.Field("totalSlideDist", &SlideLever::totalSlideDist);
  type.Field("completeDelay", &SlideLever::completeDelay);
  type.Field("sliderCompleteThreshold", &SlideLever::sliderCompleteThreshold);
  type.Field("snapSpeed", &SlideLever::snapSpeed);
  type.Field("timer", &SlideLever::timer);
  type.Field("curSlideProgress", &SlideLever::curSlideProgress);
  type.Field("shouldRetract", &SlideLever::shouldRetract);
  type.Field("isBeingTkd", &SlideLever::isBeingTkd);
  type.Field("sliderCompleted", &SlideLever::sliderCompleted);
  type.Method("SetVelocity", &SlideLever::SetVelocity);
  type.Method("retractFromComplete", &SlideLever::retractFromComplete);
  type.Method("retractSlider", &SlideLever::retractSlider);
  type.Method("updateCurProgress", &SlideLever::updateCurProgress);
}

void SlideLever::Start() {
  rbodyComp = GetComponent<Rigidbody>();
  lerpComp = object().AddComponent<LerpScript>();
  outGazeComp = GetComponent<OutlineOnGaze>();
  startPos = object().position();
  if (SliderEnd) {
    slideVec = SliderEnd->position() - startPos;
    totalSlideDist = Length(slideVec);
  } else {
    ReportFault("SliderEnd is not set");
  }
  sliderRetractVel = DivideOr(totalSlideDist, timer, 0);
  localForward = object().forward();
  startLocalPosX = object().localPosition().x;
  startLocalPosY = object().localPosition().y;
}

void SlideLever::Update() {
  updateCurProgress();
  FollowGrip();
  if (curSlideProgress > prevSlideProgress && curSlideProgress >= sliderCompleteThreshold) Lock();
  if (curSlideProgress >= 1) Rest();
  prevSlideProgress = curSlideProgress;
}

void SlideLever::updateCurProgress() {
  const float progress = DivideOr(Distance(startPos, object().position()), totalSlideDist, 0);
  curSlideProgress = progress < kAtEnd ? progress : 1;
}

void SlideLever::FollowGrip() {
  const WorldObject& held = PlayerInput::ActiveObject();
  if (held.IsTK()) {
    isBeingTkd = held.GO() == &object();
    if (isBeingTkd) EndLastRest();
    shouldRetract = !isBeingTkd;
    retractSlider();
    if (isBeingTkd && curSlideProgress < prevSlideProgress) SetVelocity(0);
  } else if (!sliderCompleted) {
    shouldRetract = curSlideProgress > kAtStart;
    retractSlider();
  }
}

void SlideLever::Lock() {
  EndLastRest();
  shouldRetract = false;
  sliderCompleted = true;
  if (outGazeComp) outGazeComp->ObjectType = WorldObjectType::kGeneric;
  PlayerInput::ClearActive();
  if (SliderEnd && !lerpComp->isLerpingPos) {
    lerpComp->LerpTranslate(object(), object().position(), SliderEnd->position(), snapSpeed);
  }
}

// Every frame of a rest asks for its end. Those that come after the first keep the lever going
// until it has left the end, and then would still push it back from a player who drags it again,
// and cut the next rest short: once it is held or locked again, they are dropped.
void SlideLever::EndLastRest() { CancelCalls("retractFromComplete"); }

void SlideLever::Rest() {
  SetVelocity(0);
  shouldRetract = false;
  CallAfter("retractFromComplete", completeDelay);
}

void SlideLever::retractFromComplete() {
  shouldRetract = true;
  sliderCompleted = false;
  if (outGazeComp) outGazeComp->ObjectType = WorldObjectType::kTK;
  retractSlider();
}

void SlideLever::retractSlider() {
  if (shouldRetract) SetVelocity(-sliderRetractVel);
}

void SlideLever::SetVelocity(float newVelocity) {
  if (rbodyComp) rbodyComp->SetVelocity(localForward * newVelocity);
}

}  // namespace lodestone
