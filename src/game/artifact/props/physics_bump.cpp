/*
 * Pushes a body that the capsule hits with a force along the capsule's own velocity: at speed 2
 * and the default power, the force is 100.
 */
#include "game/artifact/props/physics_bump.h"

#include "engine/physics/character_capsule.h"
#include "engine/physics/collision.h"

namespace lodestone {

LODESTONE_REGISTER(PhysicsBump);

void PhysicsBump::Describe(Type<PhysicsBump>& type) {
  type.Field("pushPower", &PhysicsBump::pushPower);
}

// Until the first `Update` has found the capsule, hits push nothing.
void PhysicsBump::Update() { character = GetComponent<CharacterCapsule>(); }

void PhysicsBump::OnCapsuleHit(const CapsuleHit& hit) {
  Rigidbody* body = hit.collider.attachedRigidbody();
  if (character && body && !body->isKinematic()) body->AddForce(character->velocity() * pushPower);
}

}  // namespace lodestone
