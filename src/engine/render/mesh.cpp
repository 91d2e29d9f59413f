/*
 * Adds faces with vertices of their own, so that neighbours share none. The bounds do not follow
 * such changes until `RecalculateBounds` runs.
 */
#include "engine/render/mesh.h"

namespace lodestone {

LODESTONE_REGISTER(Mesh);

void Mesh::Clear() {
  vertices.clear();
  indices.clear();
  secondUvs.clear();
  bounds_ = {};
}

void Mesh::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  const auto first = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {first, first + 1, first + 2});
}

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  const auto first = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  // Split along a-c: with `first` at 4, the triangles are 4, 5, 6 and 4, 6, 7.
  indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Mesh::RecalculateBounds() {
  bounds_ = vertices.empty() ? Bounds{} : Bounds{vertices[0].position, vertices[0].position};
  for (const Vertex& vertex : vertices) bounds_.Encapsulate(vertex.position);
}

}  // namespace lodestone
