#pragma once

#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <optional>

#include "engine/physics/detail/bullet_math.h"

namespace lodestone {

/// A convex shape somewhere in the world.
struct Convex {
  const btConvexShape& shape;
  btTransform pose;

  Bounds bounds() const;
};

/// Where a shape is nearest to an obstacle.
struct Gap {
  /// Negative when the two overlap.
  float width = 0;
  /// On the obstacle, and away from it.
  Vec3 point, normal;
};

/// Nothing when the two overlap by more than their rounded rims.
std::optional<Gap> FindGap(const Convex& shape, const Convex& obstacle);
/// The same however deep they overlap, at a much higher price when they do.
std::optional<Gap> FindGapOrOverlap(const Convex& shape, const Convex& obstacle);

struct SweepHit {
  float distance = 0;
  Gap gap;
};

/// Where `shape`, moving up to `length` along the unit `direction`, comes within `skin` of the
/// obstacle. A shape that starts that near is free to move along the obstacle or away from it.
std::optional<SweepHit> Sweep(Convex shape, Vec3 direction, float length, float skin,
                              const Convex& obstacle);

/// The stretch of a ray that lies inside a box.
struct Crossing {
  float enter = 0, leave = 0;
  /// The axis of the face through which it enters; -1 when it starts inside.
  int axis = -1;
};
std::optional<Crossing> CrossBox(const Ray& ray, float length, const Bounds& box);

}  // namespace lodestone
