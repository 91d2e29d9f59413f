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
  if (isAwake) OnLateDisable();
}

// A waiting component is disabled already, so disabling it changes nothing the engine could report.
void ComponentWithLateAwake::OnSetEnabled(bool enabled) {
  if (!isAwake || settingUp) wantsToBeEnabled = enabled;
}

void ComponentWithLateAwake::WaitForWakeUp() {
  SetEnabled(false);  // First, because it withdraws the wish.
  wantsToBeEnabled = true;
}

void ComponentWithLateAwake::DoLateAwake() {
  if (isAwake) return;
  isAwake = true;
  settingUp = true;
  Guarded([this] { LateAwake(); });
  settingUp = false;
  SetEnabled(wantsToBeEnabled);
}

}  // namespace lodestone
