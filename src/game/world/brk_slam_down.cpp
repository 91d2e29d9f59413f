/*
 * Passes a collision on to the artifact's slam effect when the object that hit this one carries a
 * `Throwable`, by default only while that artifact is in its dagger state.
 */
#include "game/world/brk_slam_down.h"

#include "engine/physics/collision.h"
#include "game/artifact/throwable.h"

namespace lodestone {

LODESTONE_REGISTER(BrkSlamDown);

void BrkSlamDown::Describe(Type<BrkSlamDown>& type) {
  type.Field("ArtifactMustBeInDaggerState", &BrkSlamDown::ArtifactMustBeInDaggerState);
}

void BrkSlamDown::OnCollisionEnter(const Collision& collision) {
  Throwable* artifact = collision.object().GetComponent<Throwable>();
  if (!artifact) return;
  if (ArtifactMustBeInDaggerState && artifact->ArtifactState() != Throwable::State::kDagger) return;
  artifact->VFXSlamDown(collision, object());
}

}  // namespace lodestone
