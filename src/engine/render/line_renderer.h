#pragma once

#include <span>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace lodestone {

/// A band through a row of points that faces the camera. Its u runs along it and its v across.
class RibbonRenderer : public Renderer {
 public:
  template <class T>
  static void DescribeBase(Type<T>& type) {
    Renderer::DescribeBase(type);
    type.Field("startWidth", &RibbonRenderer::startWidth);
    type.Field("endWidth", &RibbonRenderer::endWidth);
    type.Field("startColor", &RibbonRenderer::startColor);
    type.Field("endColor", &RibbonRenderer::endColor);
  }

  // Widths are in world units, whatever the object's scale.
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();

  Bounds bounds() const final;

 private:
  virtual size_t pointCount() const = 0;
  virtual Vec3 WorldPoint(size_t index) const = 0;
  void Draw(DrawList& list) final;

  Mesh mesh_;
};

class LineRenderer final : public RibbonRenderer {
 public:
  static void Describe(Type<LineRenderer>& type);

  /// Adds points up to `index` if need be. A negative index is ignored.
  void SetPosition(int index, Vec3 position);

  std::vector<Vec3> positions{kZero, kForward};
  /// Otherwise the positions are local to the object.
  bool useWorldSpace = true;

 private:
  size_t pointCount() const override { return positions.size(); }
  Vec3 WorldPoint(size_t index) const override;
};

/// A band from the object back along the way it has come.
class TrailRenderer final : public RibbonRenderer {
 public:
  static void Describe(Type<TrailRenderer>& type);

  /// Forgets the way so far, as being enabled does.
  void Clear() { marks_.clear(); }

  /// Seconds for which a point lasts.
  float time = 0.5f;
  float minVertexDistance = 0.1f;

 private:
  struct Mark {
    Vec3 position;
    double time;
  };

  void OnEnable() override;
  void LateUpdate() override;
  size_t pointCount() const override { return marks_.size(); }
  Vec3 WorldPoint(size_t index) const override;

  std::vector<Mark> marks_;  // Oldest first.
};

}  // namespace lodestone
