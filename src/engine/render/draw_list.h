#pragma once

#include <vector>

#include "engine/core/math.h"

namespace lodestone {

class Material;
class Mesh;
class Texture;

/// One mesh to draw. What it points to must stay as it is until the camera has finished.
struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  /// Leave it out for a mesh that is in world space.
  Mat4 localToWorld{1};
  /// Multiplies the vertex colours.
  Color tint = Color::White();
  /// Stands in for the material's "_MainTex", so that one material serves many pictures.
  const Texture* texture = nullptr;
};

/// What one camera is about to draw.
class DrawList {
 public:
  /// An item that lacks a mesh, a material or a shader is left out.
  void Add(const DrawItem& item);

  /// The camera's pose, for geometry that faces it.
  Vec3 eyePosition() const { return eyePosition_; }
  Quat eyeRotation() const { return eyeRotation_; }

 private:
  friend class Batcher;
  struct Entry {
    DrawItem item;
    int queue;
    int sortingOrder;
    bool farToNear;
    float distance;
    size_t sequence;
    size_t group = 0;
  };

  Vec3 eyePosition_;
  Quat eyeRotation_;
  // Of the renderer that is adding.
  int sortingOrder_ = 0;
  Bounds bounds_;
  std::vector<Entry> entries_;
};

}  // namespace lodestone
