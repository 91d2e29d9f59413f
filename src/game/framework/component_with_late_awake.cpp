#include "game/framework/component_with_late_awake.h"

#include "game/framework/game_controller.h"
#include "game/framework/wad_loader.h"

namespace lodestone {

void ComponentWithLateAwake::Awake() {
  const GameController* game = GameController::Instance;
  if (WadLoader::Instance && game && game->LocalOptions.EnableLateAwake) {
    WadLoader::Instance->ScheduleAwake(*this);
    WaitForWakeUp();
  } else {
    isAwake = true;
    LateAwake();
  }
}

void ComponentWithLateAwake::OnEnable() {
  if (isAwake) {
    OnLateEnable();
  } else {
    WaitForWakeUp();
  }
}

void ComponentWithLateAwake::OnDisable() {
  if (isAwake) {
    OnLateDisable();
  } else {
    wantsToBeEnabled = false;
  }
}

void ComponentWithLateAwake::WaitForWakeUp() {
  SetEnabled(false);  // First, because it withdraws the wish.
  wantsToBeEnabled = true;
}

void ComponentWithLateAwake::DoLateAwake() {
  if (isAwake) return;
  isAwake = true;
  LateAwake();
  SetEnabled(wantsToBeEnabled);
}

}  // namespace lodestone
