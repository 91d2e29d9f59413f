/*
 * Copies a mesh into plain arrays, lets Bullet build its tree over them, and casts rays that also
 * yield texture coordinates. Bullet keeps pointers into the positions and indices, so these must
 * not be resized or moved while the shape lives.
 */
#include "engine/physics/detail/mesh_shape.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/detail/bullet_math.h"
#include "engine/render/mesh.h"

namespace lodestone {
namespace {

template <class V>
std::vector<V> Column(const Mesh& mesh, V Vertex::*member) {
  std::vector<V> column;
  column.reserve(mesh.vertices.size());
  for (const Vertex& vertex : mesh.vertices) column.push_back(vertex.*member);
  return column;
}

struct FirstFrontFace final : btTriangleRaycastCallback {
  FirstFrontFace(Vec3 from, Vec3 to)
      : btTriangleRaycastCallback(ToBullet(from), ToBullet(to), kF_FilterBackfaces) {}

  btScalar reportHit(const btVector3&, btScalar fraction, int, int index) override {
    triangle = index;
    // Shortens the ray to this hit, so a later report must be nearer and the last triangle noted
    // is the nearest.
    return fraction;
  }

  int triangle = -1;
};

}  // namespace

// The members are built in the order of their declaration, so the arrays are filled before Bullet
// reads them. A second set of coordinates that does not match the vertices in number gives way to
// the first, so both can be indexed alike.
MeshShape::MeshShape(const Mesh& mesh)
    : positions_(Column(mesh, &Vertex::position)),
      uvs_(Column(mesh, &Vertex::uv)),
      secondUvs_(mesh.secondUvs.size() == uvs_.size() ? mesh.secondUvs : uvs_),
      indices_(mesh.indices.begin(), mesh.indices.end()),
      triangles_(static_cast<int>(indices_.size() / 3), indices_.data(), 3 * sizeof(int),
                 static_cast<int>(positions_.size()), &positions_[0].x, sizeof(Vec3)),
      shape_(&triangles_, /*useQuantizedAabbCompression=*/true) {}

std::optional<RaycastHit> MeshShape::Raycast(Vec3 from, Vec3 to) {
  FirstFrontFace first(from, to);
  shape_.performRaycast(&first, ToBullet(from), ToBullet(to));
  if (first.triangle < 0) return std::nullopt;

  // Triangle 4 has its corners at indices 12, 13 and 14.
  const int* corner = &indices_[3 * static_cast<size_t>(first.triangle)];
  const Vec3 point = Lerp(from, to, first.m_hitFraction);
  const Vec3 a = positions_[corner[0]] - point;
  const Vec3 b = positions_[corner[1]] - point;
  const Vec3 c = positions_[corner[2]] - point;
  // Its length is twice the triangle's area. Dividing by the square of that length makes the
  // weights add up to 1.
  const Vec3 normal = Cross(b - a, c - a);
  // Each corner weighs as much as the part of the triangle that lies opposite it.
  const Vec3 weights =
      Vec3(Dot(Cross(b, c), normal), Dot(Cross(c, a), normal), Dot(Cross(a, b), normal)) *
      DivideOr(1, LengthSquared(normal), 0);
  const auto blend = [&](const std::vector<Vec2>& uvs) {
    return uvs[corner[0]] * weights.x + uvs[corner[1]] * weights.y + uvs[corner[2]] * weights.z;
  };
  // The normal goes out with the length of the cross product, not as a unit vector.
  return RaycastHit{{}, point, normal, first.m_hitFraction, blend(uvs_), blend(secondUvs_)};
}

}  // namespace lodestone
