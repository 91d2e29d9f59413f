#pragma once

#include <array>

#include "engine/core/math.h"

namespace lodestone {

/// The space that a camera sees.
class Frustum {
 public:
  explicit Frustum(const Mat4& worldToClip) {
    const Mat4 rows = glm::transpose(worldToClip);
    planes_ = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
               rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
  }

  /// May also hold for a box that lies just outside a corner.
  bool Touches(const Bounds& box) const {
    const Vec4 center(box.center(), 1);
    const Vec3 extents = box.extents();
    return std::ranges::all_of(planes_, [&](const Vec4& plane) {
      return glm::dot(plane, center) + Dot(glm::abs(Vec3(plane)), extents) >= 0;
    });
  }

 private:
  std::array<Vec4, 6> planes_;  // Facing inwards.
};

}  // namespace lodestone
