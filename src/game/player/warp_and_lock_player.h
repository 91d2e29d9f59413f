#pragma once

#include <string>

#include "engine/core/component.h"

namespace lodestone {

class StateMachine;

/// A lock point: a trigger volume that pulls a walking player onto its object's pose, and holds the
/// player there until `UnlockPlayer` is called.
class WarpAndLockPlayer final : public Component {
 public:
  enum class LockState { kLocked, kUnLocked };

  static void Describe(Type<WarpAndLockPlayer>& type);

  void UnlockPlayer() { State = LockState::kUnLocked; }
  /// The rig calls this when the player has arrived.
  void SendEvent();

  LockState State = LockState::kLocked;
  Handle<StateMachine> FSM;
  std::string FsmEvent = "animFwd";
};

}  // namespace lodestone
