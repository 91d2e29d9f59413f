/*
 * Turns a path's nodes into cubic Bezier segments and answers queries by arc length. `Measure`
 * samples the segments into a table of running distances, which the node edits here empty and the
 * next query fills again. A query for a position or direction confines its distance, which brings
 * that table up to date, then finds the sampled step and evaluates its segment relative to the
 * object. The result goes to world space last.
 */
#include "engine/paths/path.h"

#include <algorithm>

namespace lodestone {
namespace {

constexpr int kStepsPerSegment = 128;
/// Half the stretch of a segment over which its direction is taken where its tangent vanishes.
constexpr float kChordSpan = 0.01f;

Vec3 PointOn(const std::array<Vec3, 4>& p, float t) {
  const float s = 1 - t;
  return p[0] * (s * s * s) + p[1] * (3 * s * s * t) + p[2] * (3 * s * t * t) + p[3] * (t * t * t);
}

// The derivative without its factor of 3, since only the direction is used. It vanishes at a node
// whose handle is zero; at t = 0 the chord then runs from 0 to 0.01.
Vec3 TangentOn(const std::array<Vec3, 4>& p, float t) {
  const float s = 1 - t;
  const Vec3 tangent =
      (p[1] - p[0]) * (s * s) + (p[2] - p[1]) * (2 * s * t) + (p[3] - p[2]) * (t * t);
  if (Length(tangent) >= kMinLength) return tangent;
  return PointOn(p, Clamp01(t + kChordSpan)) - PointOn(p, Clamp01(t - kChordSpan));
}

}  // namespace

Quat RotationKeyframes::Evaluate(float fraction) const {
  if (keys_.empty()) return kIdentity;
  // Finds the first key past the fraction, so of several keys at one fraction the last counts, and
  // the two blended never share one. Between keys at 0.2 and 0.6, 0.3 blends by 0.25.
  const auto next = std::ranges::upper_bound(keys_, fraction, {}, &Key::fraction);
  if (next == keys_.begin()) return next->rotation;
  const Key& last = *(next - 1);
  if (next == keys_.end()) return last.rotation;
  return Slerp(last.rotation, next->rotation, InverseLerp(last.fraction, next->fraction, fraction));
}

void RotationKeyframes::Read(const Node& node, Reader& reader) {
  keys_.clear();
  for (const Node& entry : node.AsMap()) {
    keys_.push_back({entry.KeyNode().AsFloat()});
    ReadField(entry, reader, keys_.back().rotation);
  }
  std::ranges::stable_sort(keys_, {}, &Key::fraction);
}

void Path::Knot::Read(const Node& node, Reader& reader) {
  if (!node.isMap()) return ReadField(node, reader, at);
  node.AllowOnly("a node", {"at", "in", "out"});
  ReadField(node.Require("at"), reader, at);
  const Node* before = node.Find("in");
  const Node* after = node.Find("out");
  if (before) ReadField(*before, reader, in);
  if (after) ReadField(*after, reader, out);
  // A lone handle is mirrored: `out` of (1, 0, 0) gives `in` of (-1, 0, 0).
  if (!before) in = -out;
  if (!after) out = -in;
}

float Path::length() const {
  Measure();
  return distances_.back();
}

Vec3 Path::NodePosition(size_t index) const {
  // An empty path's `lastPoint` passes 0 - 1, which wraps to a huge index and ends up here too.
  return object().TransformPoint(index < nodes_.size() ? nodes_[index].at : kZero);
}

void Path::SetNodePosition(size_t index, Vec3 position) {
  if (index >= nodes_.size() || !IsFinite(position)) return;
  nodes_[index].at = object().InverseTransformPoint(position);
  distances_.clear();
}

void Path::InsertNode(size_t index, Vec3 position) {
  if (index > nodes_.size()) return;
  nodes_.emplace(nodes_.begin() + index);
  distances_.clear();
  SetNodePosition(index, position);
}

void Path::RemoveNode(size_t index) {
  if (index >= nodes_.size()) return;
  nodes_.erase(nodes_.begin() + index);
  distances_.clear();
}

Vec3 Path::PositionAt(float distance) const {
  if (nodes_.size() < 2) return firstPoint();
  const Place place = Locate(distance);
  return object().TransformPoint(PointOn(place.segment, place.t));
}

Vec3 Path::DirectionAt(float distance) const {
  if (nodes_.size() < 2) return kZero;
  const Place place = Locate(distance);
  // With w = 0 the object's translation stays out of the direction.
  return Normalized(Vec3(object().localToWorld() * Vec4(TangentOn(place.segment, place.t), 0)));
}

Quat Path::RotationAt(float distance) const {
  return object().rotation() * rotations.Evaluate(DivideOr(Confine(distance), length(), 0));
}

const Path::Knot& Path::KnotAt(int index) const {
  const int count = static_cast<int>(nodes_.size());
  // With 4 nodes on a circular path, -1 gives node 3 and 4 gives node 0. There must be at least
  // one node.
  return nodes_[circular_ ? (index + count) % count : std::clamp(index, 0, count - 1)];
}

void Path::Measure() const {
  const Vec3 scale = object().worldScale();
  // Moving or turning the object keeps every length, so only a new scale makes a filled table
  // stale.
  if (!distances_.empty() && scale == measuredScale_) return;
  measuredScale_ = scale;
  distances_.assign(1, 0);
  if (nodes_.size() < 2) return;
  const int segments = static_cast<int>(nodes_.size()) - (circular_ ? 0 : 1);
  double total = 0;
  for (int index = 0; index < segments; ++index) {
    const Segment segment = SegmentFrom(index);
    Vec3 previous = segment[0];
    for (int step = 1; step <= kStepsPerSegment; ++step) {
      const Vec3 point = PointOn(segment, static_cast<float>(step) / kStepsPerSegment);
      total += Length((point - previous) * scale);
      distances_.push_back(static_cast<float>(total));
      previous = point;
    }
  }
}

float Path::Confine(float distance) const {
  return circular_ ? Repeat(distance, length()) : Clamp(distance, 0, length());
}

Path::Place Path::Locate(float distance) const {
  distance = Confine(distance);
  // The search leaves out the first and last entries, so `after` has an entry before it even at
  // distance 0, and the full length falls in the last step. If `after` is entry 300, the step is
  // 299: segment 2, from t = 43/128.
  const auto after = std::upper_bound(distances_.begin() + 1, distances_.end() - 1, distance);
  const int step = static_cast<int>(after - distances_.begin()) - 1;
  const float within = InverseLerp(*(after - 1), *after, distance);
  return {SegmentFrom(step / kStepsPerSegment),
          (static_cast<float>(step % kStepsPerSegment) + within) / kStepsPerSegment};
}

LODESTONE_REGISTER(CardinalPath);
void CardinalPath::Describe(Type<CardinalPath>& type) {
  DescribeBase(type);
  type.Field("tension", &CardinalPath::tension_);
}

Path::Segment CardinalPath::SegmentFrom(int index) const {
  const Vec3 from = KnotAt(index).at;
  const Vec3 to = KnotAt(index + 1).at;
  // Handles no longer than a share of the segment keep a short one between long ones from looping.
  const float reach = Distance(from, to) / 2;
  const auto handle = [&](int node) {
    // For nodes at x = 0, 3, 6, 9 without tension, the middle segment's handles are 6 / 6 = 1
    // long, so its control points lie at 4 and 5.
    return ClampLength((KnotAt(node + 1).at - KnotAt(node - 1).at) * ((1 - tension_) / 6), reach);
  };
  return {from, from + handle(index), to - handle(index + 1), to};
}

LODESTONE_REGISTER(BezierPath);

Path::Segment BezierPath::SegmentFrom(int index) const {
  const Knot& from = KnotAt(index);
  const Knot& to = KnotAt(index + 1);
  return {from.at, from.at + from.out, to.at + to.in, to.at};
}

}  // namespace lodestone
