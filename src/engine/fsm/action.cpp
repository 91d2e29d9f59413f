/*
 * Passes an action's requests on to the machine that runs it, and resolves an absent target to the
 * machine's own object.
 */
#include "engine/fsm/action.h"

#include "engine/fsm/state_machine.h"

namespace lodestone {

Object& Action::owner() const { return machine_->object(); }

void Action::Finish() {
  // A late call must not mark an action that was already left.
  if (running()) phase_ = Phase::kFinished;
}

void Action::Send(const ActionEvent& event) const {
  if (!event.name.empty()) machine_->SendOwn(event.name);
}

Object* Action::ObjectOrOwner(const Target<Object>& target) const {
  return target.isNone() ? &owner() : target.Get();
}

}  // namespace lodestone
