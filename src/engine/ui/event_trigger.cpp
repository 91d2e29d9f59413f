/*
 * Passes interface events on by two routes: a list per pointer event, which content fills, and one
 * signal for listeners added in code.
 */
#include "engine/ui/event_trigger.h"

namespace lodestone {

LODESTONE_REGISTER(EventTrigger);

void EventTrigger::Describe(Type<EventTrigger>& type) {
  type.Field("PointerEnter", &EventTrigger::pointerEnter_);
  type.Field("PointerExit", &EventTrigger::pointerExit_);
  type.Field("PointerDown", &EventTrigger::pointerDown_);
  type.Field("PointerUp", &EventTrigger::pointerUp_);
  type.Field("PointerClick", &EventTrigger::pointerClick_);
}

void EventTrigger::Listen(UiEvent event, Entity& owner, std::function<void()> listener) {
  // The signal carries events of every kind, so each listener is wrapped in a test for its own.
  received_.Connect(owner, [event, listener = std::move(listener)](UiEvent received) {
    if (received == event) listener();
  });
}

void EventTrigger::OnUiEvent(UiEvent event, const Pointer& /*pointer*/) {
  if (event == UiEvent::kPointerEnter) pointerEnter_.Invoke();
  if (event == UiEvent::kPointerExit) pointerExit_.Invoke();
  if (event == UiEvent::kPointerDown) pointerDown_.Invoke();
  if (event == UiEvent::kPointerUp) pointerUp_.Invoke();
  if (event == UiEvent::kPointerClick) pointerClick_.Invoke();
  // Comes after the content's lists. Events without a list, such as a drag, go out here alone.
  received_.Emit(event);
}

}  // namespace lodestone
