#pragma once

#include <btBulletCollisionCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/physics.h"

namespace lodestone {

/// A copy of a mesh's triangles with Bullet's tree over them, unscaled.
class MeshShape {
 public:
  /// The mesh must have a triangle.
  explicit MeshShape(const Mesh& mesh);

  btBvhTriangleMeshShape& shape() { return shape_; }
  /// The first front face between two local points. `distance` is the fraction of the way.
  std::optional<RaycastHit> Raycast(Vec3 from, Vec3 to);

 private:
  std::vector<Vec3> positions_;
  std::vector<Vec2> uvs_;
  std::vector<Vec2> secondUvs_;
  std::vector<int> indices_;
  btTriangleIndexVertexArray triangles_;
  btBvhTriangleMeshShape shape_;
};

}  // namespace lodestone
