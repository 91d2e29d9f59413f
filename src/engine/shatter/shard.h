#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/render/mesh.h"

namespace lodestone {

/// A solid that can be cut.
struct Shard {
  /// What `mesh` encloses once `transform` has placed it.
  static Shard FromMesh(const Mesh& mesh, const Mat4& transform, Color tint);

  Bounds bounds() const;
  /// The parts behind and in front of a plane, or nothing when the plane misses. Each is closed
  /// with the convex outline of the cut, which is exact for a convex solid.
  std::optional<std::pair<Shard, Shard>> Cut(Vec3 point, Vec3 normal) const;

  std::vector<Vertex> corners;  ///< Three for each triangle, wound as in a `Mesh`.
  Color cutColor = Color::White();
};

}  // namespace lodestone
