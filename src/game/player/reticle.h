#pragma once

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace lodestone {

class Material;

class GVRPointerBase : public Component {};

/// The ring where the player points: a dot, which opens over something that can be clicked. Its
/// shader draws it at "_DistanceInMeters", between "_InnerDiameter" and "_OuterDiameter".
class qvReticle final : public GVRPointerBase {
 public:
  // Degrees and metres.
  static constexpr float kReticleMinInnerAngle = 0;
  static constexpr float kReticleMinOuterAngle = 0.5f;
  static constexpr float kReticleGrowthAngle = 1.5f;
  static constexpr float kReticleDistanceMin = 0.45f;
  static constexpr float kReticleDistanceMax = 10;

  static void Describe(Type<qvReticle>& type);

  /// `target` is a point of the world.
  void SetPointerTarget(Vec3 target, bool interactive);
  void OnPointerEnter(Object*, Vec3 intersectionPosition, const Ray&, bool isInteractive) {
    SetPointerTarget(intersectionPosition, isInteractive);
  }
  void OnPointerHover(Object*, Vec3 intersectionPosition, const Ray&, bool isInteractive) {
    SetPointerTarget(intersectionPosition, isInteractive);
  }
  void OnPointerExit(Object* targetObject);
  void UpdateDiameters();
  float GetMaxPointerDistance() const { return kReticleDistanceMax; }
  void GetPointerRadius(float& innerRadius, float& outerRadius) const;

  int reticleSegments = 20;
  float reticleGrowthSpeed = 8;
  float InnerScale = 0.64f;
  float OuterScale = 1;

 private:
  void Start() override;
  void Update() override { UpdateDiameters(); }
  void BuildRing();
  void SetAngles(bool interactive);

  Mesh ring;
  Handle<Material> materialComp;
  float reticleInnerAngle = kReticleMinInnerAngle;
  float reticleOuterAngle = kReticleMinOuterAngle;
  float reticleDistanceInMeters = kReticleDistanceMax;
  // At a distance of one metre.
  float reticleInnerDiameter = 0;
  float reticleOuterDiameter = 0;
};

}  // namespace lodestone
