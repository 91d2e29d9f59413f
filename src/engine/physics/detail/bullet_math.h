#pragma once

// Bullet never asks which hand its space is, so values cross over unchanged.

#include <LinearMath/btTransform.h>

#include "engine/core/math.h"

namespace lodestone {

inline btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline btTransform ToBullet(Vec3 position, Quat q) {
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(position));
}
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

inline Bounds Grown(const Bounds& box, float margin) {
  return {box.min - margin, box.max + margin};
}
/// All that `box` covers while it travels by `motion`.
inline Bounds Swept(const Bounds& box, Vec3 motion) {
  return {box.min + glm::min(motion, kZero), box.max + glm::max(motion, kZero)};
}
inline bool Overlap(const Bounds& a, const Bounds& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
         a.min.z <= b.max.z && b.min.z <= a.max.z;
}

}  // namespace lodestone
