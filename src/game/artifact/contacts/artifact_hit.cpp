/*
 * Passes a collision on to the artifact, which then changes its own state according to the kind of
 * surface it struck. Objects without a Throwable are ignored, and so is everything while the wall
 * is switched off.
 */
#include "game/artifact/contacts/artifact_hit.h"

#include "engine/physics/collision.h"
#include "game/artifact/throwable.h"

namespace lodestone {

LODESTONE_REGISTER(ArtifactHit);
LODESTONE_REGISTER(LedgeHit);

// Shared by both registered types, so that they offer content the same names. Inside the class,
// Type means the enum, hence the qualified lodestone::Type.
template <class T>
void ArtifactHit::DescribeBase(lodestone::Type<T>& type) {
  type.template Enum<Type>({{"kLedgeHit", Type::kLedgeHit},
                            {"kDoorBlocker", Type::kDoorBlocker},
                            {"kDagger", Type::kDagger},
                            {"kPlayerTriggersDaggerMove", Type::kPlayerTriggersDaggerMove}});
  type.Field("HitType", &ArtifactHit::HitType);
  type.Field("activeWall", &ArtifactHit::activeWall);
  type.Method("setWallActive", &ArtifactHit::setWallActive);
}

void ArtifactHit::Describe(lodestone::Type<ArtifactHit>& type) { DescribeBase(type); }

void LedgeHit::Describe(lodestone::Type<LedgeHit>& type) { DescribeBase(type); }

void ArtifactHit::OnCollisionEnter(const Collision& hit) {
  Throwable* artifact = hit.object().GetComponent<Throwable>();
  if (!artifact || !activeWall) return;
  switch (HitType) {
    case Type::kLedgeHit:
      return artifact->LedgeHit(&object(), hit);
    case Type::kDoorBlocker:
      return artifact->SetBlockerState(&object());
    case Type::kDagger:
      return artifact->SetDaggerState();
    // This kind leaves the artifact as it is on contact.
    case Type::kPlayerTriggersDaggerMove:
      return;
  }
}

}  // namespace lodestone
