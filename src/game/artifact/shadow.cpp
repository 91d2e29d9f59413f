/*
 * Keeps a shadow object on the ground straight below its source and reports how high the source is
 * above it. The first instance to wake claims `Instance`, and any other does nothing in
 * LateUpdate. When the ray finds no ground, LateUpdate hides the mesh, which GroundDelta then
 * reports as infinity.
 */
#include "game/artifact/shadow.h"

#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace lodestone {
namespace {

constexpr float kMaxDrop = 25;
/// Keeps the shadow from flickering in the ground's surface.
constexpr float kClearance = 0.007f;

}  // namespace

LODESTONE_REGISTER(Shadow);

void Shadow::Describe(Type<Shadow>& type) {
  type.Field("source", &Shadow::source);
  type.Field("debugRaycast", &Shadow::debugRaycast);
  type.Field("LastHitLocation", &Shadow::LastHitLocation);
  type.Field("CanDagger", &Shadow::CanDagger);
  type.Field("DaggerMaterial", &Shadow::DaggerMaterial);
  type.Method("GroundDelta", &Shadow::GroundDelta);
}

float Shadow::GroundDelta() const {
  if (!mesh || !mesh->enabled() || !source) return kInfinity;
  // The clearance is part of the result: a source at 3 over ground at 1 gives 1.993.
  return std::abs(source->position().y - object().position().y);
}

void Shadow::Awake() {
  if (Instance) return;
  Instance = this;
  ignoreMask =
      LayerMask::Of("Artifact") | LayerMask::Of("Player") | LayerMask::Of("ArtifactNoCollision");
  mesh = GetComponent<MeshRenderer>();
  shadowMat = mesh->sharedMaterial();
  orient = object().localRotation();
}

void Shadow::LateUpdate() {
  if (Instance != this) return;
  const Vec3 above = source->position();
  const auto ground = Physics::Raycast({above, kDown}, kMaxDrop, ~ignoreMask, Triggers::kIgnore);
  mesh->SetEnabled(ground.has_value());
  if (ground) {
    LastHitLocation = ground->point;
  } else {
    // Over no ground, the material recorded in Awake goes back on, whatever was there.
    CanDagger = false;
    mesh->SetSharedMaterial(shadowMat);
  }
  const float height = ground ? ground->point.y + kClearance : object().localPosition().y;
  object().SetPose({above.x, height, above.z}, orient);
}

}  // namespace lodestone
