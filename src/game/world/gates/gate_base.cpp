/*
 * Holds the movement rules that both gates share. Speed and position are set on the animation's
 * default state, which Travel looks up on demand, so each method copes with a gate that has no
 * clip. BeginTravel is the gatekeeper for Trigger and UnTrigger, and GoOn leads back through them
 * after a stop.
 */
#include "game/world/gates/gate_base.h"

#include "engine/animation/animation.h"
#include "engine/physics/collider.h"
#include "game/world/gates/pressure_plate.h"

namespace lodestone {

bool GateBase::IsObstacle(const Collider& collider) { return collider.object().HasTag("TKObject"); }

AnimationState* GateBase::Travel() {
  if (!OpenAnimation) OpenAnimation = GetComponent<Animation>();
  return OpenAnimation ? OpenAnimation->defaultState() : nullptr;
}

std::string_view GateBase::animClipName() {
  const AnimationState* travel = Travel();
  return travel ? std::string_view(travel->name()) : "";
}

float GateBase::Progress() {
  const AnimationState* travel = Travel();
  return travel ? travel->normalizedTime() : 0;
}

void GateBase::SetSpeed(float speed) {
  if (AnimationState* travel = Travel()) travel->speed = speed;
}

bool GateBase::BeginTravel(bool open) {
  if (isOpen == open || (!open && TriggerOnce)) return false;
  isOpen = open;
  if (AnimationState* travel = Travel()) {
    travel->speed = open ? forwardAnimSpeed : reverseAnimSpeed;
    // A clip under way keeps its place and only changes direction. One at rest starts from the end
    // it is leaving: 0 to open, 1 to close.
    if (!OpenAnimation->isPlaying()) travel->SetNormalizedTime(open ? 0 : 1);
    OpenAnimation->Play();
  }
  return true;
}

void GateBase::GoOn(float minProgress) {
  // So that the message which started the stopped movement is accepted a second time.
  isOpen = !isOpen;
  if (pressurePlateIsPressed()) {
    Trigger();
  } else if (Progress() > minProgress) {
    UnTrigger();
  }
}

void GateBase::SetOpen(bool open) {
  // Together these two lines make BeginTravel refuse both ways: opening because isOpen is already
  // true, closing because of TriggerOnce. So isOpen is true even for a gate locked shut.
  TriggerOnce = true;
  isOpen = true;
  AnimationState* travel = Travel();
  if (!travel) return;
  travel->SetNormalizedTime(open ? 1 : 0);
  OpenAnimation->Sample(*travel);
}

bool GateBase::pressurePlateIsPressed() const {
  return (PressurePlateButton && PressurePlateButton->PlatePressed()) ||
         (PressurePlatePlayerTrigger && PressurePlatePlayerTrigger->PlatePressed());
}

}  // namespace lodestone
