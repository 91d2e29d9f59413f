#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"

namespace lodestone {

/// Rotations keyed by the fraction of a path's length, relative to the path's object.
class RotationKeyframes {
 public:
  bool empty() const { return keys_.empty(); }
  /// The identity without keys.
  Quat Evaluate(float fraction) const;
  void Read(const Node& node, Reader& reader);

 private:
  struct Key {
    float fraction = 0;
    Quat rotation;
  };

  std::vector<Key> keys_;
};

/// A smooth curve through nodes, measured by arc length. Content writes the nodes relative to the
/// path's object, which carries them along; everything here is in world space. Usable before it has
/// woken.
class Path : public Component {
 public:
  bool circular() const { return circular_; }
  float length() const;

  size_t nodeCount() const { return nodes_.size(); }
  /// The object's position when there is no such node.
  Vec3 NodePosition(size_t index) const;
  Vec3 firstPoint() const { return NodePosition(0); }
  Vec3 lastPoint() const { return NodePosition(nodeCount() - 1); }
  // An index out of range is ignored. A Bezier node's handles move with it.
  void SetNodePosition(size_t index, Vec3 position);
  void InsertNode(size_t index, Vec3 position);
  void RemoveNode(size_t index);

  // A distance wraps round a circular path and is clamped to an open one.
  Vec3 PositionAt(float distance) const;
  /// A unit vector; zero where the path has no direction.
  Vec3 DirectionAt(float distance) const;
  /// From `rotations`.
  Quat RotationAt(float distance) const;

  RotationKeyframes rotations;

 protected:
  /// Written as a position, or as `{at, in, out}` with handles relative to `at`.
  struct Knot {
    void Read(const Node& node, Reader& reader);

    Vec3 at, in, out;
  };
  /// The control points of a cubic Bezier curve.
  using Segment = std::array<Vec3, 4>;

  template <class T>
  static void DescribeBase(Type<T>& type) {
    type.Field("nodes", &Path::nodes_);
    type.Field("circular", &Path::circular_);
    type.Field("rotations", &Path::rotations);
    type.Method("length", &Path::length);
  }

  /// Past either end: round a circular path, or the end node of an open one.
  const Knot& KnotAt(int index) const;

 private:
  struct Place {
    Segment segment;
    float t = 0;
  };

  /// From node `index` to the next, relative to the object.
  virtual Segment SegmentFrom(int index) const = 0;
  void Measure() const;
  float Confine(float distance) const;
  Place Locate(float distance) const;

  std::vector<Knot> nodes_;
  bool circular_ = false;
  mutable std::vector<float> distances_;  // At even steps of each segment. Empty when stale.
  mutable Vec3 measuredScale_;
};

/// Takes its direction at each node from the nodes on either side.
class CardinalPath final : public Path {
 public:
  static void Describe(Type<CardinalPath>& type);

 private:
  Segment SegmentFrom(int index) const override;

  float tension_ = 0;  // 1 gives straight lines.
};

/// Takes its direction at each node from that node's handles.
class BezierPath final : public Path {
 public:
  static void Describe(Type<BezierPath>& type) { DescribeBase(type); }

 private:
  Segment SegmentFrom(int index) const override;
};

}  // namespace lodestone
