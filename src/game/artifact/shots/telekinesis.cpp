/*
 * Fires a telekinetic shot: a swept sphere gathers what lies ahead of a point, and the tagged
 * bodies among the hits get a force along the aim. Shot and ShotPull share Fire and differ only in
 * the sign of that force. The tuning values travel apart from this: Awake hands them to the two
 * state machines, and a later change needs another call of SetFSMValues.
 */
#include "game/artifact/shots/telekinesis.h"

#include "engine/fsm/state_machine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace lodestone {
namespace {

constexpr float kShotRadius = 1;
constexpr std::string_view kTargetTag = "TK Object";

// The tag is checked on the starting object alone. Its ancestors get the event whatever their
// tags, so a machine on an untagged root still hears it.
void Animate(const Object* target) {
  if (!target || !target->HasTag(kTargetTag)) return;
  for (; target; target = target->parent()) {
    for (StateMachine* machine : target->GetComponents<StateMachine>())
      machine->SendEvent("Animate");
  }
}

}  // namespace

LODESTONE_REGISTER(Telekinesis);

void Telekinesis::Describe(Type<Telekinesis>& type) {
  type.Field("TKPushFSM", &Telekinesis::TKPushFSM);
  type.Field("TKPullFSM", &Telekinesis::TKPullFSM);
  type.Field("TKpowerAmount", &Telekinesis::TKpowerAmount);
  type.Field("TKpowerChargeMeter", &Telekinesis::TKpowerChargeMeter);
  type.Field("TKpowerChargeMin", &Telekinesis::TKpowerChargeMin);
  type.Field("TKpowerChargeMeterMax", &Telekinesis::TKpowerChargeMeterMax);
  type.Field("TKpowerChargeRate", &Telekinesis::TKpowerChargeRate);
  type.Field("TKshotRaidus", &Telekinesis::TKshotRaidus);
  type.Field("TkshotDistance", &Telekinesis::TkshotDistance);
  type.Field("TkshotLocation", &Telekinesis::TkshotLocation);
  type.Method("SetFSMValues", &Telekinesis::SetFSMValues);
  type.Method("Shot", &Telekinesis::Shot);
  type.Method("ShotPull", &Telekinesis::ShotPull);
}

void Telekinesis::SetFSMValues() {
  for (StateMachine* machine : {TKPushFSM.get(), TKPullFSM.get()}) {
    if (!machine) continue;
    Variables& variables = machine->variables();
    variables.Set("getTKpowerChargeMeter", TKpowerChargeMeter);
    variables.Set("getTKpowerChargeMeterMax", TKpowerChargeMeterMax);
    variables.Set("getTKpowerChargeRate", TKpowerChargeRate);
    variables.Set("getTKpowerChargeMin", TKpowerChargeMin);
    variables.Set("getTKpowerAmount", TKpowerAmount);
  }
}

void Telekinesis::Fire(float chargeAmount, float direction) {
  TKpowerChargeMeter = chargeAmount;
  // With the header's defaults a charge of 50 gives 50 / 100 * 1000 + 500 = 1000, and a charge of
  // 100 gives 1500.
  const float force =
      DivideOr(chargeAmount, TKpowerChargeMeterMax, 0) * TKpowerAmount + TKpowerChargeMin;
  const Ray ray{TkshotLocation->position(), TkshotLocation->forward()};
  std::vector<RaycastHit> hits;
  Physics::SphereCastAll(ray, kShotRadius, hits, TkshotDistance);

  for (const RaycastHit& hit : hits) {
    if (hit.collider) Animate(Object::FindInScenes(hit.collider->object().name()));
    Rigidbody* body = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
    // A pull is a force against the aim, not towards the point, so a body off to one side is not
    // drawn inwards.
    if (body && body->object().HasTag(kTargetTag))
      body->AddForce(ray.direction * force * direction);
  }
}

}  // namespace lodestone
