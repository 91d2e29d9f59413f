#include "engine/physics/detail/geometry.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace lodestone {
namespace {

constexpr int kMaxAdvances = 24;
/// A sweep has arrived when this much of the gap is left.
constexpr float kArrived = 1e-4f;
/// A sweep may cut this far into its skin, so that rounding does not catch one that slides.
constexpr float kGraze = 3e-4f;

btVector3 Guess(const Convex& shape, const Convex& obstacle) {
  return shape.pose.getOrigin() - obstacle.pose.getOrigin();
}

}  // namespace

Bounds Convex::bounds() const {
  btVector3 min, max;
  shape.getAabb(pose, min, max);
  return {FromBullet(min), FromBullet(max)};
}

std::optional<Gap> FindGap(const Convex& shape, const Convex& obstacle) {
  // Bullet measures between the cores: a sphere's centre, a capsule's axis.
  btGjkEpaSolver2::sResults cores;
  if (!btGjkEpaSolver2::Distance(&shape.shape, shape.pose, &obstacle.shape, obstacle.pose,
                                 Guess(shape, obstacle), cores)) {
    return std::nullopt;
  }
  const Vec3 normal = Normalized(FromBullet(shape.pose.getBasis() * cores.normal));
  const float rim = obstacle.shape.getMargin();
  return Gap{cores.distance - shape.shape.getMargin() - rim,
             FromBullet(cores.witnesses[1]) + normal * rim, normal};
}

std::optional<Gap> FindGapOrOverlap(const Convex& shape, const Convex& obstacle) {
  if (std::optional<Gap> gap = FindGap(shape, obstacle)) return gap;
  btGjkEpaSolver2::sResults overlap;
  if (!btGjkEpaSolver2::Penetration(&shape.shape, shape.pose, &obstacle.shape, obstacle.pose,
                                    Guess(shape, obstacle), overlap)) {
    return std::nullopt;
  }
  return Gap{overlap.distance, FromBullet(overlap.witnesses[1]),
             Normalized(FromBullet(shape.pose.getBasis() * overlap.normal))};
}

// The obstacle lies wholly behind the plane through its nearest point, so the shape can safely
// advance to that plane and measure again. Bullet's own casts work the same way, but are a hundred
// times coarser and know no skin.
std::optional<SweepHit> Sweep(Convex shape, Vec3 direction, float length, float skin,
                              const Convex& obstacle) {
  const btVector3 start = shape.pose.getOrigin();
  std::optional<SweepHit> hit;
  float distance = 0;
  for (int i = 0; i < kMaxAdvances; ++i) {
    shape.pose.setOrigin(start + ToBullet(direction * distance));
    const std::optional<Gap> gap = FindGap(shape, obstacle);
    if (!gap) break;
    const float room = std::max(gap->width - skin, 0.0f);
    const float closing = -Dot(direction, gap->normal);
    if (closing * (length - distance) <= room + (skin > 0 ? kGraze : 0)) return std::nullopt;
    distance += room / closing;
    hit = SweepHit{distance, *gap};
    if (room < kArrived) break;
  }
  return hit;
}

std::optional<Crossing> CrossBox(const Ray& ray, float length, const Bounds& box) {
  Crossing crossing{0, length};
  for (int axis = 0; axis < 3; ++axis) {
    const float toMin = box.min[axis] - ray.origin[axis];
    const float toMax = box.max[axis] - ray.origin[axis];
    const float speed = ray.direction[axis];
    if (speed == 0) {
      if (toMin > 0 || toMax < 0) return std::nullopt;
      continue;
    }
    const float enter = (speed > 0 ? toMin : toMax) / speed;
    if (enter >= crossing.enter) crossing = {enter, crossing.leave, axis};
    crossing.leave = std::min(crossing.leave, (speed > 0 ? toMax : toMin) / speed);
    if (crossing.enter > crossing.leave) return std::nullopt;
  }
  return crossing;
}

}  // namespace lodestone
