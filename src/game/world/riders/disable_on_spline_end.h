#pragma once

#include "game/framework/component_with_check_point.h"

namespace lodestone {

class CardinalPath;
class PathSpeedMover;

/// Deactivates its object when that reaches a volume at the end of its path.
class DisableOnSplineEnd final : public ComponentWithCheckPoint {
 public:
  static void Describe(Type<DisableOnSplineEnd>& type);

  void CheckPointSave(ComponentCheckPointData& data) override;
  void CheckPointLoad(const ComponentCheckPointData* data) override;
  void UpdateTriggerPosition();

  Handle<PathSpeedMover> MoveAlongPath;
  Handle<CardinalPath> SplinePath;
  Handle<Object> DisableTrigger;
  /// Something other than a mover carries the object.
  bool NoMoveAlongPathWithSpeed = false;
  bool DontCheckpoint = false;
  /// The chain keeps the ride across checkpoints then.
  bool hasChangeSplinesComponent = false;

 private:
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;

  void FindRide();
  bool KeepsOwnState();
};

}  // namespace lodestone
