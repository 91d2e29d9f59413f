/*
 * Places a mesh by its object's transform, both for culling and for the draw list.
 */
#include "engine/render/mesh_renderer.h"

namespace lodestone {

LODESTONE_REGISTER(MeshRenderer);

void MeshRenderer::Describe(Type<MeshRenderer>& type) {
  DescribeBase(type);
  type.Field("mesh", &MeshRenderer::mesh);
  type.Field("color", &MeshRenderer::color);
}

Bounds MeshRenderer::bounds() const {
  // Without a mesh, the default bounds are transformed instead.
  return (mesh ? mesh->bounds() : Bounds{}).Transformed(object().localToWorld());
}

void MeshRenderer::Draw(DrawList& list) {
  list.Add({mesh, sharedMaterial(), object().localToWorld(), color});
}

}  // namespace lodestone
