#pragma once

#include "engine/core/component.h"

namespace lodestone {

class Path;
class PathSpeedMover;

/// Rides along with its parent until it reaches the first point of its mover's path, and along
/// that path from then on.
class ParentToSpline final : public Component {
 public:
  static void Describe(Type<ParentToSpline>& type);

  Handle<PathSpeedMover> moveAlongPath;
  /// The volume whose entry hands the object over.
  Handle<Object> TriggerTransform;
  bool CreateTrigger = true;
  /// Moves the volume onto the path: to its first point, whatever the name says.
  bool PositionTriggerAtEndOfSpline = true;
  float TriggerVolumeSize = 4;

 private:
  void Awake() override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  Path* path() const;
  void createTrigger();
  void setTriggerPosition();
  void parentToSpline();
};

}  // namespace lodestone
