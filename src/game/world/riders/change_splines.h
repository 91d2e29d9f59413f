#pragma once

#include <vector>

#include "game/framework/component_with_check_point.h"

namespace lodestone {

class Path;
class PathSpeedMover;

/// Rides a chain of paths in order. One volume moves ahead to wherever the next switch is due.
class ChangeSplines final : public ComponentWithCheckPoint {
 public:
  static void Describe(Type<ChangeSplines>& type);

  void CheckPointSave(ComponentCheckPointData& data) override;
  void CheckPointLoad(const ComponentCheckPointData* data) override;

  void EnablePathChanging(bool enable);
  void UpdateChangePathsTrigger();
  /// Joins the chain again and puts the volume back on it, after paths have moved.
  void ReconnectPaths();

  Handle<PathSpeedMover> MoveAlongPath;
  std::vector<Handle<Path>> Paths;
  Handle<Object> ChangePathTrigger;
  /// The rounds of each circular path. With 0 or less, or as the last path, it is never left.
  int CircularPathLoops = 6;
  bool AllowPathChanging = true;
  int currentPath = 0;
  bool onCircularpath = false;

 private:
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  /// Null when out of range.
  Path* PathAt(int index) const;
  bool FindMover();
  void MoveTriggerTo(Vec3 position);
  void connectPaths();
  void switchToNextPath();
  void resetMoveOnPath(float distance, float speed);
};

}  // namespace lodestone
