/*
 * Passes `OrbCount` to the `TriggerOrbs` of a `Throwable` that collides with this object; a hit by
 * anything else is ignored.
 */
#include "game/artifact/orbs/orbs.h"

#include "engine/physics/collision.h"
#include "game/artifact/throwable.h"

namespace lodestone {

LODESTONE_REGISTER(Orbs);

void Orbs::Describe(Type<Orbs>& type) { type.Field("OrbCount", &Orbs::OrbCount); }

void Orbs::OnCollisionEnter(const Collision& hit) {
  if (auto* artifact = hit.object().GetComponent<Throwable>())
    artifact->TriggerOrbs(OrbCount, true);
}

}  // namespace lodestone
