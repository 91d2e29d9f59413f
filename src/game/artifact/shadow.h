#pragma once

#include "engine/core/component.h"
#include "engine/core/layers.h"

namespace lodestone {

class Material;
class MeshRenderer;

/// The drop shadow on the ground under `source`, which also tells how high `source` is.
class Shadow final : public Component {
 public:
  /// The first shadow to wake. Any other stays idle.
  static inline Handle<Shadow> Instance;

  static void Describe(Type<Shadow>& type);

  /// The height of `source` above the ground; infinite while there is no ground below it.
  float GroundDelta() const;

  Handle<Object> source;
  bool debugRaycast = false;
  Vec3 LastHitLocation;
  bool CanDagger = false;
  Handle<Material> DaggerMaterial;

 private:
  void Awake() override;
  void LateUpdate() override;

  LayerMask ignoreMask;
  Handle<MeshRenderer> mesh;
  Handle<Material> shadowMat;
  Quat orient;
};

}  // namespace lodestone
