/*
 * Breaks a statue's head loose and makes it whole again, and reports to the statue who enters its
 * scan volume. A collision on one of two layers leads to destroyHead, which frees the body, has
 * the statue shut down and play its effect and sound, and sets off the exploder last. Reset turns
 * the collider and renderer back on, holds the body still and returns it to the position noted in
 * Awake. The trigger shares nothing with the head but the statue it points to.
 */
#include "game/world/statues/laser_statue_head.h"

#include "engine/particles/particle_system.h"
#include "engine/physics/collision.h"
#include "engine/render/mesh_renderer.h"
#include "game/artifact/props/exploder_object.h"
#include "game/world/statues/laser_statue.h"

namespace lodestone {

LODESTONE_REGISTER(LaserStatueHead);
LODESTONE_REGISTER(LaserStatueScanTrigger);

void LaserStatueHead::Describe(Type<LaserStatueHead>& type) {
  type.Field("StatueMain", &LaserStatueHead::StatueMain);
  type.Field("Exploder", &LaserStatueHead::Exploder);
  type.Field("ScanLasersParent", &LaserStatueHead::ScanLasersParent);
  type.Field("ScanCollider", &LaserStatueHead::ScanCollider);
  type.Field("LaserShootPoint", &LaserStatueHead::LaserShootPoint);
  type.Field("ObjectsToReactivateOnReset", &LaserStatueHead::ObjectsToReactivateOnReset);
  type.Field("LaserVFXParent", &LaserStatueHead::LaserVFXParent);
  type.Field("VFX_LaserCharge", &LaserStatueHead::VFX_LaserCharge);
  type.Field("VFX_LaserBurst", &LaserStatueHead::VFX_LaserBurst);
  type.Field("headCollider", &LaserStatueHead::headCollider);
  type.Field("headRenderer", &LaserStatueHead::headRenderer);
  type.Field("headRB", &LaserStatueHead::headRB);
  type.Method("Reset", &LaserStatueHead::Reset);
  type.Method("destroyHead", &LaserStatueHead::destroyHead);
}

void LaserStatueHead::Awake() {
  // Each lookup fills only a handle that content left empty, so a value set in the scene wins.
  if (!StatueMain) StatueMain = object().GetComponentInParent<LaserStatue>();
  if (!Exploder) Exploder = GetComponent<ExploderObject>();
  if (!ScanLasersParent) ScanLasersParent = object().Find("ScanLasers");
  if (!headCollider) headCollider = GetComponent<Collider>();
  if (!headRenderer) headRenderer = GetComponent<MeshRenderer>();
  if (!headRB) headRB = GetComponent<Rigidbody>();
  startPos = object().position();
  defaultLayer = LayerNamed("Default");
  artifactLayer = LayerNamed("Artifact");
}

void LaserStatueHead::OnCollisionEnter(const Collision& hit) {
  const int layer = hit.object().layer();
  if (layer == defaultLayer || layer == artifactLayer) destroyHead();
}

void LaserStatueHead::destroyHead() {
  SetLoose(true);
  if (StatueMain) {
    if (!StatueMain->Inactive) StatueMain->DeActivate();
    StatueMain->PlayHeadExplodeVFX();
    StatueMain->PlayDestroySound();
  }
  if (Exploder) Exploder->ExplodeObject(object());
}

void LaserStatueHead::Reset() {
  if (headCollider) headCollider->SetEnabled(true);
  if (headRenderer) headRenderer->SetEnabled(true);
  SetLoose(false);
  for (Object* part : ObjectsToReactivateOnReset) {
    if (part) part->SetActive(true);
  }
  // startPos is first filled in Awake; a Reset that comes earlier would otherwise move the head to
  // a place that was not noted yet.
  if (awoken()) object().SetPosition(startPos);
}

// Gravity and the kinematic flag change together: loose hands the head to physics, and not loose
// holds it where it is put.
void LaserStatueHead::SetLoose(bool loose) {
  if (!headRB) return;
  headRB->SetUseGravity(loose);
  headRB->SetKinematic(!loose);
}

void LaserStatueScanTrigger::Describe(Type<LaserStatueScanTrigger>& type) {
  type.Field("StatueMain", &LaserStatueScanTrigger::StatueMain);
}

void LaserStatueScanTrigger::Awake() {
  const Object* root = object().Find("../..");
  if (!StatueMain && root) StatueMain = root->GetComponent<LaserStatue>();
}

void LaserStatueScanTrigger::OnTriggerEnter(Collider& other) {
  if (!StatueMain) return;
  Object& visitor = other.object();
  if (visitor.HasTag("Player")) StatueMain->CheckPlayer(&visitor);
  // An artifact that enters while the statue already follows one is passed over, but a player is
  // reported either way.
  if (visitor.HasTag("Artifact") && !StatueMain->isFollowingArtifact()) {
    StatueMain->CheckArtifact(&visitor);
  }
}

}  // namespace lodestone
