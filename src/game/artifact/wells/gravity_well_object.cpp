/*
 * Reports a rigid body to each enabled gravity well whose trigger it stays in, and asks the well
 * that holds it to let go when it leaves that trigger. The well answers a trap or release by
 * message, and the handlers registered here by name keep the link that the exit check relies on.
 */
#include "game/artifact/wells/gravity_well_object.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/artifact/wells/gravity_well.h"

namespace lodestone {

LODESTONE_REGISTER(GravityWellObject);

void GravityWellObject::Describe(Type<GravityWellObject>& type) {
  type.Field("TrappedInWell", &GravityWellObject::TrappedInWell);
  type.Field("ActiveGravityWell", &GravityWellObject::ActiveGravityWell);
  type.Field("NOXZForceApplied", &GravityWellObject::NOXZForceApplied);
  type.Field("NOYForceApplied", &GravityWellObject::NOYForceApplied);
  type.Method("OnTrappedEnter", &GravityWellObject::OnTrappedEnter);
  type.Method("OnTrappedExit", &GravityWellObject::OnTrappedExit);
}

void GravityWellObject::OnTrappedEnter(GravityWell* gw) { TrappedInWell = gw; }

void GravityWellObject::OnTrappedExit(GravityWell*) { TrappedInWell = nullptr; }

void GravityWellObject::Start() { body = GetComponent<Rigidbody>(); }

void GravityWellObject::OnTriggerStay(Collider& other) {
  GravityWell* well = other.GetComponent<GravityWell>();
  // The body is looked up once, in `Start`; without one nothing is ever reported.
  if (!well || !well->activeAndEnabled() || !body) return;
  ActiveGravityWell = well;
  // With only `NOXZForceApplied` set the scales are 0, 1, 0, so the well moves the body vertically
  // alone.
  const float horizontal = NOXZForceApplied ? 0 : 1;
  well->AddForce(*body, false, horizontal, NOYForceApplied ? 0 : 1, horizontal);
}

void GravityWellObject::OnTriggerExit(Collider& other) {
  GravityWell* well = other.GetComponent<GravityWell>();
  if (!well) return;
  if (ActiveGravityWell == well) ActiveGravityWell = nullptr;
  if (TrappedInWell == well) well->OnTrappedExit();
}

}  // namespace lodestone
