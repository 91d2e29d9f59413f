#pragma once

#include <vector>

#include "engine/core/component.h"

namespace lodestone {

class BoxCollider;
class ExploderObject;
class LaserStatue;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;

/// A guardian statue's head. It shatters on meeting anything of the layers "Default" or "Artifact".
class LaserStatueHead final : public Component {
 public:
  static void Describe(Type<LaserStatueHead>& type);

  /// Makes the head whole and puts it back where it began, turned as it is.
  void Reset();
  void destroyHead();

  Handle<LaserStatue> StatueMain;   ///< The nearest above if missing.
  Handle<Object> ScanLasersParent;  ///< The child "ScanLasers" if missing.
  Handle<BoxCollider> ScanCollider;
  std::vector<Handle<Object>> ObjectsToReactivateOnReset;
  // The head's own if missing.
  Handle<ExploderObject> Exploder;
  Handle<Collider> headCollider;
  Handle<MeshRenderer> headRenderer;
  Handle<Rigidbody> headRB;
  // For content; the statue goes by its own fields of these names.
  Handle<Object> LaserShootPoint, LaserVFXParent, VFX_LaserCharge;
  Handle<ParticleSystem> VFX_LaserBurst;

 private:
  void Awake() override;
  void OnCollisionEnter(const Collision& hit) override;

  void SetLoose(bool loose);

  Vec3 startPos;
  int defaultLayer = 0, artifactLayer = 0;
};

/// The volume of a statue's sweep. It tells the statue who has come into it.
class LaserStatueScanTrigger final : public Component {
 public:
  static void Describe(Type<LaserStatueScanTrigger>& type);

  Handle<LaserStatue> StatueMain;  ///< Two levels up if missing.

 private:
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace lodestone
