#pragma once

#include <optional>
#include <vector>

#include "engine/core/layers.h"
#include "engine/physics/collision.h"

namespace lodestone {

class Scene;

struct RaycastHit {
  Handle<Collider> collider;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  /// Where the ray met the triangles of a `MeshCollider`; otherwise zero.
  Vec2 textureCoord;
  Vec2 secondTextureCoord;
};

/// Whether a query sees trigger volumes.
enum class Triggers { kHit, kIgnore };

/// Questions to the physical world. They see every transform as it was last written, and ignore a
/// collider that contains their origin. Directions need not be unit vectors; a query with no
/// direction, or with a value that is not a number, hits nothing.
class Physics {
 public:
  /// Every layer but "Ignore Raycast".
  static constexpr LayerMask kRayLayers = ~LayerMask::Of(kIgnoreRaycastLayer);
  /// Downwards, in units per second squared.
  static constexpr float kGravity = 9.81f;

  /// The nearest hit.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                           LayerMask layers = kRayLayers,
                                           Triggers triggers = Triggers::kHit);
  /// Replaces `hits` with one hit for each collider on the ray, nearest first.
  static void RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits,
                         float maxDistance = kInfinity, LayerMask layers = kRayLayers,
                         Triggers triggers = Triggers::kHit);
  /// The same for a sphere that travels along the ray; `distance` is how far its centre got.
  static void SphereCastAll(const Ray& ray, float radius, std::vector<RaycastHit>& hits,
                            float maxDistance = kInfinity, LayerMask layers = kRayLayers,
                            Triggers triggers = Triggers::kHit);

  /// The layers that a body on `layer` collides with, as the project's layer matrix has it.
  static LayerMask LayersMeeting(int layer);

  /// The surfaces of a scene's solid, enabled colliders that belong to no body or character: three
  /// world positions a, b, c for each triangle, with `Cross(b - a, c - a)` pointing outwards.
  static std::vector<Vec3> StaticTriangles(const Scene& scene, LayerMask layers = LayerMask::All());
};

}  // namespace lodestone
