/*
 * Answers ray, sphere and triangle queries against the colliders that the physics world holds. A
 * query over a path packs its arguments into a `Cast`, which cleans them up and searches the
 * world's trees for colliders near the path. The query's own lambda then makes the exact test
 * against each candidate's proxy and gathers the hits. `Nearer` gives hits one fixed order, so
 * results do not depend on the order in which the trees deliver candidates.
 */
#include "engine/physics/physics.h"

#include "engine/core/scene.h"
#include "engine/physics/detail/physics_world.h"

namespace lodestone {
namespace {

/// Nothing in a level is farther from anything else.
constexpr float kFarthest = 1e5f;

/// A ray or a sphere on its way through the world.
struct Cast {
  Cast(const Ray& path, float sphereRadius, float maxDistance, LayerMask mask, Triggers seen)
      : ray{path.origin, Normalized(path.direction)},
        radius(sphereRadius),
        length(std::min(maxDistance, kFarthest)),
        layers(mask),
        triggers(seen) {}

  /// Calls `visit(ColliderProxy&)` for the colliders near the path. It may shorten `length`.
  template <class F>
  void ForEachCandidate(F&& visit) {
    // One infinite or NaN term spoils the whole sum, so a single test covers origin, direction,
    // radius and length.
    if (!IsFinite(ray.origin + ray.direction + radius + length) || ray.direction == kZero) return;
    const auto reaches = [&](const Bounds& box) {
      // `length` is read anew for each box, so a visitor that shortens it prunes the rest of the
      // search.
      return CrossBox(ray, length, Grown(box, radius + kMinLength)).has_value();
    };
    const auto filtered = [&](const ColliderProxy& proxy) {
      if (layers.Contains(proxy.layer)) visit(proxy);
    };
    const PhysicsWorld& world = PhysicsWorld::Current();
    world.solids.Search(reaches, filtered);
    if (triggers == Triggers::kHit) world.triggers.Search(reaches, filtered);
  }

  Ray ray;
  float radius;
  float length;
  LayerMask layers;
  Triggers triggers;
};

/// Of two hits at one distance, the collider that was enabled first.
bool Nearer(const RaycastHit& a, const RaycastHit& b) {
  return std::pair(a.distance, ColliderProxy::Of(a.collider)->id) <
         std::pair(b.distance, ColliderProxy::Of(b.collider)->id);
}

}  // namespace

LayerMask Physics::LayersMeeting(int layer) {
  return layer >= 0 && layer < kLayerCount ? PhysicsWorld::Current().LayersMeeting(layer)
                                           : LayerMask{};
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layers,
                                           Triggers triggers) {
  std::optional<RaycastHit> nearest;
  Cast cast(ray, 0, maxDistance, layers, triggers);
  cast.ForEachCandidate([&](const ColliderProxy& proxy) {
    const std::optional<RaycastHit> hit = proxy.Raycast(cast.ray, cast.length);
    // A hit at 7 after one at 10 replaces it and cuts the remaining search to 7. At equal
    // distances the lower id wins.
    if (!hit || (nearest && !Nearer(*hit, *nearest))) return;
    nearest = hit;
    cast.length = hit->distance;
  });
  return nearest;
}

void Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                         LayerMask layers, Triggers triggers) {
  hits.clear();
  Cast cast(ray, 0, maxDistance, layers, triggers);
  cast.ForEachCandidate([&](const ColliderProxy& proxy) {
    // The length stays as it is here, since colliders behind the first hit count too.
    if (std::optional<RaycastHit> hit = proxy.Raycast(cast.ray, cast.length)) hits.push_back(*hit);
  });
  std::ranges::sort(hits, Nearer);
}

void Physics::SphereCastAll(const Ray& ray, float radius, std::vector<RaycastHit>& hits,
                            float maxDistance, LayerMask layers, Triggers triggers) {
  hits.clear();
  Cast cast(ray, std::abs(radius), maxDistance, layers, triggers);
  // The point stands for the sphere's centre at the start. A collider is skipped for holding that
  // centre, not for merely overlapping the sphere.
  const btSphereShape sphere(cast.radius), point(0);
  const btTransform start = ToBullet(ray.origin, kIdentity);
  cast.ForEachCandidate([&](const ColliderProxy& proxy) {
    // Limits the sweep to where the path leaves the grown box. If a path of 1000 units crosses it
    // from 4 to 6, the sweep covers 6 units.
    const std::optional<Crossing> stretch =
        CrossBox(cast.ray, cast.length, Grown(proxy.bounds, cast.radius));
    if (!stretch || proxy.IsWithin(0, Convex{point, start})) return;
    const std::optional<SweepHit> hit =
        proxy.Sweep({sphere, start}, cast.ray.direction, stretch->leave, 0);
    if (hit) hits.push_back({proxy.collider, hit->gap.point, hit->gap.normal, hit->distance});
  });
  std::ranges::sort(hits, Nearer);
}

std::vector<Vec3> Physics::StaticTriangles(const Scene& scene, LayerMask layers) {
  // The world itself is not needed here, but the call has to come before the proxies are read.
  PhysicsWorld::Current();
  std::vector<Vec3> corners;
  for (const Object* root : scene.roots()) {
    for (const Collider* collider : root->GetComponentsInChildren<Collider>()) {
      const ColliderProxy* proxy = ColliderProxy::Of(collider);
      if (!proxy || proxy->trigger || proxy->body || proxy->character) continue;
      if (layers.Contains(proxy->layer)) proxy->AppendTriangles(corners);
    }
  }
  return corners;
}

}  // namespace lodestone
