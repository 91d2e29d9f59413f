/*
 * Draws a pointer ring whose size follows an angle, not a length. Start builds a unit mesh once;
 * after that SetPointerTarget and OnPointerExit set the distance and the angles to aim for, and
 * UpdateDiameters eases towards those angles and hands the result to the shader. Start has to run
 * before UpdateDiameters, which writes to the material fetched there.
 */
#include "game/player/reticle.h"

#include "engine/render/mesh_renderer.h"

namespace lodestone {
namespace {

constexpr int kMinSegments = 3;

// A ring seen under an angle a has a radius of tan(a / 2) at a distance of 1.
float HalfAngleTangent(float degrees) { return std::tan(degrees * kDegToRad / 2); }

}  // namespace

LODESTONE_REGISTER(qvReticle);

void qvReticle::Describe(Type<qvReticle>& type) {
  type.Field("reticleSegments", &qvReticle::reticleSegments);
  type.Field("reticleGrowthSpeed", &qvReticle::reticleGrowthSpeed);
  type.Field("InnerScale", &qvReticle::InnerScale);
  type.Field("OuterScale", &qvReticle::OuterScale);
  type.Method("SetPointerTarget", &qvReticle::SetPointerTarget);
  type.Method("OnPointerExit", &qvReticle::OnPointerExit);
  type.Method("GetMaxPointerDistance", &qvReticle::GetMaxPointerDistance);
}

void qvReticle::Start() {
  BuildRing();
  const Handle<MeshRenderer> renderer = GetComponent<MeshRenderer>();
  renderer->mesh = ring;
  materialComp = renderer->material();
}

// Two unit circles, told apart by z. The shader scales them to the outer and the inner edge.
void qvReticle::BuildRing() {
  const auto segments = static_cast<uint32_t>(std::max(reticleSegments, kMinSegments));
  // The last step repeats the first point, so the ring closes without wrapping its indices: 3
  // segments give 8 vertices and 18 indices.
  for (uint32_t i = 0; i <= segments; ++i) {
    const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    for (const float z : {0.0f, 1.0f}) {
      ring.vertices.emplace_back().position = {std::sin(angle), std::cos(angle), z};
    }
  }
  for (uint32_t v = 0; v < 2 * segments; v += 2) {
    ring.indices.insert(ring.indices.end(), {v + 1, v, v + 2, v + 1, v + 2, v + 3});
  }
  ring.RecalculateBounds();
}

void qvReticle::UpdateDiameters() {
  reticleDistanceInMeters =
      Clamp(reticleDistanceInMeters, kReticleDistanceMin, kReticleDistanceMax);
  // The share of the remaining gap closed per call: a delta of 0.02 at speed 5 closes a tenth of
  // it.
  const float ease = Time::delta() * reticleGrowthSpeed;
  reticleInnerDiameter =
      Lerp(reticleInnerDiameter, InnerScale * HalfAngleTangent(reticleInnerAngle), ease);
  reticleOuterDiameter =
      Lerp(reticleOuterDiameter, OuterScale * HalfAngleTangent(reticleOuterAngle), ease);

  static const PropertyId kInner = "_InnerDiameter", kOuter = "_OuterDiameter",
                          kDistance = "_DistanceInMeters";
  // Scaling by the distance keeps the ring's apparent size the same near and far.
  materialComp->SetFloat(kInner, reticleInnerDiameter * reticleDistanceInMeters);
  materialComp->SetFloat(kOuter, reticleOuterDiameter * reticleDistanceInMeters);
  materialComp->SetFloat(kDistance, reticleDistanceInMeters);
}

void qvReticle::SetPointerTarget(Vec3 target, bool interactive) {
  const Object* parent = object().parent();
  const Vec3 local = parent ? parent->InverseTransformPoint(target) : target;
  // Depth reaches the shader as this distance while the object itself stays at z 0;
  // UpdateDiameters clamps it before use.
  reticleDistanceInMeters = local.z;
  object().SetLocalPosition({local.x, local.y, 0});
  SetAngles(interactive);
}

void qvReticle::OnPointerExit(Object* /*targetObject*/) {
  reticleDistanceInMeters = kReticleDistanceMax;
  SetAngles(false);
}

void qvReticle::SetAngles(bool interactive) {
  // Both angles grow by the same amount, so the ring opens without its band taking up a wider
  // angle.
  const float growth = interactive ? kReticleGrowthAngle : 0;
  reticleInnerAngle = kReticleMinInnerAngle + growth;
  reticleOuterAngle = kReticleMinOuterAngle + growth;
}

void qvReticle::GetPointerRadius(float& innerRadius, float& outerRadius) const {
  innerRadius = 0;
  outerRadius = 2 * std::tan(kReticleGrowthAngle * kDegToRad);
}

}  // namespace lodestone
