#pragma once

#include "engine/core/component.h"
#include "engine/physics/physics.h"

namespace lodestone {

/// Keeps a laser's end piece where a ray along the object's -x axis ends.
class ScanLaser final : public Component {
 public:
  static void Describe(Type<ScanLaser>& type);

  void setJointPosition(Vec3 position);
  void scaleLaserMesh(float distance);

  bool debug = false;
  float DefaultMaxLength = 15;
  float ScaleFactor = 0.25f;
  /// The end piece; the first child unless set.
  Handle<Object> LaserMesh;
  LayerMask Mask;

 private:
  void Start() override;
  void Update() override;

  std::optional<RaycastHit> hit;
};

}  // namespace lodestone
