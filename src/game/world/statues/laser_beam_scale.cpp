/*
 * Measures the beam once in Start, then casts a ray of that fixed direction and length in each
 * physics step and stretches LaserParent along x to match. Results go out as state machine events.
 */
#include "game/world/statues/laser_beam_scale.h"

#include "engine/fsm/state_machine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace lodestone {

LODESTONE_REGISTER(LaserBeamScale);

void LaserBeamScale::Describe(Type<LaserBeamScale>& type) {
  type.Field("LaserParent", &LaserBeamScale::LaserParent);
  type.Field("LaserBeamEndPoint", &LaserBeamScale::LaserBeamEndPoint);
  type.Field("FSM", &LaserBeamScale::FSM);
  type.Field("CurHitDistance", &LaserBeamScale::CurHitDistance);
  type.Method("SendEvent", &LaserBeamScale::SendEvent);
  type.Method("SetOriginalScale", &LaserBeamScale::SetOriginalScale);
}

void LaserBeamScale::Start() {
  if (auto* own = GetComponent<StateMachine>()) FSM = own;
  if (!LaserParent) return;
  initialScaleX = LaserParent->worldScale().x;
  raycastVec = LaserBeamEndPoint->position() - LaserParent->position();
  beamLength = Length(raycastVec);
  // Scale per unit of distance: an x scale of 2 over a length of 10 gives 0.2, so a hit at 4 sets
  // the scale to 0.8.
  scaleFactor = DivideOr(initialScaleX, beamLength, 0);
}

void LaserBeamScale::FixedUpdate() {
  if (!LaserParent) return;
  const auto hit = Physics::Raycast({LaserParent->position(), raycastVec}, beamLength);
  if (!hit) {
    // The exchange yields the old flag, so only the first clear step after a block restores the
    // scale and sends "Unblocked". The flag starts out true, which keeps a beam that was never
    // blocked silent.
    if (std::exchange(fullyExtended, true)) return;
    SetOriginalScale();
    SendEvent("Unblocked");
  } else if (hit->collider->object().HasTag("TKObject")) {
    CurHitDistance = hit->distance;
    SetLengthScale(CurHitDistance * scaleFactor);
    fullyExtended = false;
    SendEvent("Blocked");
  } else {
    // The flag is left as it was, so an "Unblocked" still owed waits for a step without a hit.
    SetOriginalScale();
  }
}

void LaserBeamScale::SetLengthScale(float scale) {
  if (!LaserParent) return;
  const Vec3 current = LaserParent->localScale();
  LaserParent->SetLocalScale({scale, current.y, current.z});
}

void LaserBeamScale::SendEvent(std::string_view name) {
  if (FSM) FSM->SendEvent(name);
}

}  // namespace lodestone
