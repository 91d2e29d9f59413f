#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "engine/core/signal.h"
#include "engine/ui/pointer.h"

namespace lodestone {

/// Receives every interface event, and passes on those that content or code has wired:
///
///   - EventTrigger:
///       PointerEnter: [{target: ., call: GazeEnter}]
///       PointerClick: [{target: ., call: ClickEvent}]
class EventTrigger final : public Component, public UiEventHandler {
 public:
  static void Describe(Type<EventTrigger>& type);

  /// Calls `listener` on each `event` for as long as `owner` exists.
  void Listen(UiEvent event, Entity& owner, std::function<void()> listener);

  /// Gives `owner`'s object a trigger that calls the two methods on pointer enter and exit, unless
  /// it has a trigger already: an authored one is left as content wired it.
  template <class T>
  static void AddHoverUnlessAuthored(T& owner, void (T::*enter)(), void (T::*exit)()) {
    Object& object = owner.object();
    if (object.GetComponent<EventTrigger>()) return;
    EventTrigger& trigger = object.AddComponent<EventTrigger>();
    trigger.Listen(UiEvent::kPointerEnter, owner, [&owner, enter] { (owner.*enter)(); });
    trigger.Listen(UiEvent::kPointerExit, owner, [&owner, exit] { (owner.*exit)(); });
  }

  void OnUiEvent(UiEvent event, const Pointer& pointer) override;

 private:
  EventList pointerEnter_;
  EventList pointerExit_;
  EventList pointerDown_;
  EventList pointerUp_;
  EventList pointerClick_;
  Signal<UiEvent> received_;
};

}  // namespace lodestone
