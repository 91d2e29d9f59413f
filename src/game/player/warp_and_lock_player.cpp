/*
 * Exposes the lock point's state and methods by name, and passes the arrival event to its state
 * machine.
 */
#include "game/player/warp_and_lock_player.h"

#include "engine/fsm/state_machine.h"

namespace lodestone {

LODESTONE_REGISTER(WarpAndLockPlayer);

void WarpAndLockPlayer::Describe(Type<WarpAndLockPlayer>& type) {
  type.Enum<LockState>({{"kLocked", LockState::kLocked}, {"kUnLocked", LockState::kUnLocked}});
  type.Field("State", &WarpAndLockPlayer::State);
  type.Field("FSM", &WarpAndLockPlayer::FSM);
  type.Field("FsmEvent", &WarpAndLockPlayer::FsmEvent);
  type.Method("UnlockPlayer", &WarpAndLockPlayer::UnlockPlayer);
  type.Method("SendEvent", &WarpAndLockPlayer::SendEvent);
}

// Leaves `State` as it is: sending the event neither locks nor unlocks.
void WarpAndLockPlayer::SendEvent() {
  if (FSM) FSM->SendEvent(FsmEvent);
}

}  // namespace lodestone
