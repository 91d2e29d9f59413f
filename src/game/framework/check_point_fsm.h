#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/framework/component_with_check_point.h"

namespace lodestone {

class StateMachine;

/// Keeps four integers of the level's state machines at a checkpoint, and tells the machines when
/// they have been restored.
class CheckPointFsm final : public ComponentWithCheckPoint {
 public:
  static void Describe(Type<CheckPointFsm>& type);

  void CheckPointSave(ComponentCheckPointData& data) override;
  void CheckPointLoad(const ComponentCheckPointData* data) override;

  void SaveState0(int value) { checkPointData[0] = value; }
  void SaveState1(int value) { checkPointData[1] = value; }
  void SaveState2(int value) { checkPointData[2] = value; }
  void SaveState3(int value) { checkPointData[3] = value; }
  int GetState0() const { return checkPointData[0]; }
  int GetState1() const { return checkPointData[1]; }
  int GetState2() const { return checkPointData[2]; }
  int GetState3() const { return checkPointData[3]; }

  std::vector<Handle<StateMachine>> ScriptsToCheckPoint;
  std::string RestartEvent = "CPRestart";

 private:
  std::array<int, 4> checkPointData{};
};

}  // namespace lodestone
