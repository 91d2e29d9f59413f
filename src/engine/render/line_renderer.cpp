/*
 * Builds a band of triangles that faces the eye, from points that the derived classes supply in
 * world space. A line takes them from a list that is set directly; a trail records marks in
 * LateUpdate and runs from the object back to the oldest. The mesh is rebuilt on every Draw, as it
 * depends on where the eye is.
 */
#include "engine/render/line_renderer.h"

namespace lodestone {

LODESTONE_REGISTER(LineRenderer);
LODESTONE_REGISTER(TrailRenderer);

Bounds RibbonRenderer::bounds() const {
  const Vec3 start = pointCount() > 0 ? WorldPoint(0) : object().position();
  Bounds box{start, start};
  for (size_t i = 1; i < pointCount(); ++i) box.Encapsulate(WorldPoint(i));
  // The band can turn any way to face the eye, so half its greatest width is added on every axis.
  const float margin = std::max(startWidth, endWidth) / 2;
  return {box.min - margin, box.max + margin};
}

void RibbonRenderer::Draw(DrawList& list) {
  // One point has no direction, and u below would divide by zero.
  if (pointCount() < 2) return;
  const auto last = static_cast<uint32_t>(pointCount() - 1);
  mesh_.Clear();
  for (uint32_t i = 0; i <= last; ++i) {
    const Vec3 point = WorldPoint(i);
    // Runs from the point before to the point after, so that the band bends evenly at a joint; the
    // two ends use their one neighbour. Of three points, the middle one takes point 2 minus point
    // 0.
    const Vec3 along = WorldPoint(std::min(i + 1, last)) - WorldPoint(i > 0 ? i - 1 : 0);
    const Vec3 toEye = Normalized(list.eyePosition() - point);
    const float u = static_cast<float>(i) / static_cast<float>(last);
    const Vec3 side = Normalized(Cross(toEye, along)) * (Lerp(startWidth, endWidth, u) / 2);
    const Color color = Lerp(startColor, endColor, u);
    mesh_.vertices.push_back({point + side, toEye, {u, 0}, color});
    mesh_.vertices.push_back({point - side, toEye, {u, 1}, color});
    if (i < last) {
      // Point i owns vertices 2i and 2i + 1. For i = 1 the triangles are 2, 3, 5 and 2, 5, 4.
      const uint32_t low = 2 * i;
      mesh_.indices.insert(mesh_.indices.end(), {low, low + 1, low + 3, low, low + 3, low + 2});
    }
  }
  list.Add({&mesh_, sharedMaterial()});
}

void LineRenderer::Describe(Type<LineRenderer>& type) {
  DescribeBase(type);
  type.Field("positions", &LineRenderer::positions);
  type.Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0) return;
  // New points in between take the same position: with two points, setting index 4 puts points 2,
  // 3 and 4 there.
  if (static_cast<size_t>(index) >= positions.size()) positions.resize(index + 1, position);
  positions[index] = position;
}

Vec3 LineRenderer::WorldPoint(size_t index) const {
  return useWorldSpace ? positions[index] : object().TransformPoint(positions[index]);
}

void TrailRenderer::Describe(Type<TrailRenderer>& type) {
  DescribeBase(type);
  type.Field("time", &TrailRenderer::time);
  type.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
  type.Method("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::OnEnable() {
  constexpr size_t kUsualMarks = 64;
  RibbonRenderer::OnEnable();
  // Otherwise a band would stretch from where the object was when it was disabled.
  Clear();
  marks_.reserve(kUsualMarks);
}

void TrailRenderer::LateUpdate() {
  // Old marks go first, so an object at rest ends up with a single mark, which is too few to draw.
  std::erase_if(marks_, [this](const Mark& mark) { return Time::now() - mark.time > time; });
  const Vec3 position = object().position();
  if (marks_.empty() || Distance(position, marks_.back().position) >= minVertexDistance) {
    marks_.push_back({position, Time::now()});
  }
}

// The newest mark gives way to the object's own position, which is at or just beyond it.
Vec3 TrailRenderer::WorldPoint(size_t index) const {
  // With marks m0, m1 and m2, index 0 is the object, 1 is m1 and 2 is m0.
  return index == 0 ? object().position() : marks_[marks_.size() - 1 - index].position;
}

}  // namespace lodestone
