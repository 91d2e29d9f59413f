/*
 * Carries four integers through a checkpoint: state machines store and read them through the
 * registered methods, saving copies them into the first four int slots, and loading copies them
 * back before sending each listed machine the restart event.
 */
#include "game/framework/check_point_fsm.h"

#include "engine/fsm/state_machine.h"

namespace lodestone {

LODESTONE_REGISTER(CheckPointFsm);

void CheckPointFsm::Describe(Type<CheckPointFsm>& type) {
  type.Field("ScriptsToCheckPoint", &CheckPointFsm::ScriptsToCheckPoint);
  type.Field("RestartEvent", &CheckPointFsm::RestartEvent);
  type.Field("checkPointData", &CheckPointFsm::checkPointData);
  type.Method("SaveState0", &CheckPointFsm::SaveState0);
  type.Method("SaveState1", &CheckPointFsm::SaveState1);
  type.Method("SaveState2", &CheckPointFsm::SaveState2);
  type.Method("SaveState3", &CheckPointFsm::SaveState3);
  type.Method("GetState0", &CheckPointFsm::GetState0);
  type.Method("GetState1", &CheckPointFsm::GetState1);
  type.Method("GetState2", &CheckPointFsm::GetState2);
  type.Method("GetState3", &CheckPointFsm::GetState3);
}

void CheckPointFsm::CheckPointSave(ComponentCheckPointData& data) {
  std::ranges::copy(checkPointData, data.intData.begin());
}

void CheckPointFsm::CheckPointLoad(const ComponentCheckPointData* data) {
  // With no record, the integers keep their present values and no machine is told to restart.
  if (!data) return;
  std::copy_n(data->intData.begin(), checkPointData.size(), checkPointData.begin());
  // The integers are back before the first event goes out, so a machine that answers it by calling
  // GetState0 reads the restored value.
  for (StateMachine* machine : ScriptsToCheckPoint) {
    if (machine) machine->SendEvent(RestartEvent);
  }
}

}  // namespace lodestone
