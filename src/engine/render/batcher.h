#pragma once

#include <span>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"

namespace lodestone {

class Renderer;

/// A run of the batcher's indices that one draw call covers.
struct Batch {
  const Material* material;
  const Texture* texture;
  Mat4 localToWorld;
  size_t firstIndex;
  size_t indexCount;
};

/// Sorts what a camera sees and merges it into one mesh with as few batches as the order allows.
///
/// It does so anew for each picture. The game's meshes are small, so this costs less than the draw
/// calls it saves, and nothing has to be marked static or rebuilt when it moves.
class Batcher {
 public:
  void Begin(Vec3 eyePosition, Quat eyeRotation);
  void Add(Renderer& renderer, const Bounds& bounds);
  void AddBackdrop(const DrawItem& item);
  void Finish();

  const Mesh& merged() const { return merged_; }
  std::span<const Batch> batches() const { return batches_; }

 private:
  void Sort();
  void AppendVertices(const DrawItem& item, bool toWorld);
  void AppendIndices(const DrawItem& item);

  DrawList list_;
  std::vector<std::pair<const Material*, const Texture*>> groups_;
  Mesh merged_;
  std::vector<Batch> batches_;
};

}  // namespace lodestone
