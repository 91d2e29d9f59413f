#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/paths/path.h"

namespace lodestone {

/// While enabled, keeps its object at a distance along a path. Disabled, it moves nothing.
class PathMover : public Component {
 public:
  /// How the object is turned. Content spells these `none`, `along` and `level`.
  enum class Facing { kNone, kAlong, kLevel };

  /// While the mover is on `path`, that path's rotation keyframes turn `target`.
  struct RotationPair {
    static void Describe(Type<RotationPair>& type);

    Handle<Path> path;
    Handle<Object> target;
  };

  static void Describe(Type<PathMover>& type) { DescribeBase(type); }

  /// Within 0 and the length of an open path. On a circular one it counts on, round after round.
  float distance() const { return distance_; }
  /// An enabled mover that has woken places its object at once.
  void SetDistance(float distance);
  /// Does nothing when the pair is listed already.
  void AddRotationPair(Path& keyed, Object& target);

  Handle<Path> path;
  Facing facing = Facing::kNone;
  std::vector<RotationPair> rotationPairs;

 protected:
  template <class T>
  static void DescribeBase(Type<T>& type) {
    type.template Enum<Facing>(
        {{"none", Facing::kNone}, {"along", Facing::kAlong}, {"level", Facing::kLevel}});
    type.Field("path", &PathMover::path);
    type.Property("distance", &PathMover::distance, &PathMover::SetDistance);
    type.Field("facing", &PathMover::facing);
    type.Field("rotationPairs", &PathMover::rotationPairs);
  }

 private:
  void Start() override { SetDistance(distance_); }
  void Update() override { SetDistance(distance_); }
  void Place();

  float distance_ = 0;
};

/// A mover whose distance grows by its speed.
class PathSpeedMover final : public PathMover {
 public:
  static void Describe(Type<PathSpeedMover>& type);

  float speed = 1;  ///< Units per second; negative goes back.

 private:
  void Update() override { SetDistance(distance() + speed * Time::delta()); }
};

}  // namespace lodestone
