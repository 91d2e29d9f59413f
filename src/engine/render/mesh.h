#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"
#include "engine/core/math.h"

namespace lodestone {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;  ///< (0, 0) is a texture's lower left.
  Color color = Color::White();
};

/// Triangles, from a glTF file under "meshes", built in, or made by code. A triangle's front is the
/// side from which its corners run clockwise; `Cross(b - a, c - a)` points out of it.
///
/// The built-in meshes are centred and fill a unit cube, with y as their axis: `cube`,
/// `bevelled_cube`, `sphere`, `cylinder`, `cone`, `wedge` (a ramp that rises towards +z), `crystal`
/// and `rock`. `capsule` is 2 high; `torus` lies flat and is 0.1 thick; `quad` and `disc` stand in
/// the x-y plane and face -z. All but the last two are closed.
///
/// A mesh may be a plain member of whatever fills it. It may change in every frame.
class Mesh final : public Asset {
 public:
  static void Describe(Type<Mesh>& type) { type.Folder("meshes"); }
  /// A self-contained .gltf or .glb. All its triangles become one mesh; its nodes are ignored.
  static std::unique_ptr<Mesh> Decode(std::string_view bytes);
  static std::unique_ptr<Mesh> Builtin(std::string_view name);

  /// Keeps the memory.
  void Clear();
  /// The corners run clockwise as seen from the front.
  void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
  void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);

  /// As of the last `RecalculateBounds`. Loaded meshes come with theirs.
  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();

  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  ///< Three for each triangle.
  /// A second texture coordinate for each vertex; empty when the first serves as both.
  std::vector<Vec2> secondUvs;
  /// When drawn, each vertex keeps its distance from the unit cube's faces whatever the scale, so
  /// that a stretched block has an even bevel.
  bool keepsBevel = false;

 private:
  Bounds bounds_;
};

}  // namespace lodestone
