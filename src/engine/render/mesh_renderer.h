#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace lodestone {

/// Draws a mesh at its object's pose.
class MeshRenderer final : public Renderer {
 public:
  static void Describe(Type<MeshRenderer>& type);

  Bounds bounds() const override;

  Handle<Mesh> mesh;
  /// Multiplies the vertex colours: variety without a material, or a draw call, of its own.
  Color color = Color::White();

 private:
  void Draw(DrawList& list) override;
};

}  // namespace lodestone
