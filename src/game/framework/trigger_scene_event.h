#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event_list.h"

namespace lodestone {

/// Raises authored events when a tagged object enters or leaves the trigger volume.
class TriggerSceneEvent final : public Component {
 public:
  using Delegate = std::function<void(TriggerSceneEvent&, Collider&)>;

  static void Describe(Type<TriggerSceneEvent>& type);

  Delegate EnterDelegate;
  Delegate ExitDelegate;
  /// Silences the authored events, not the delegates.
  bool SceneEventsDisabled = false;
  std::vector<std::string> CheckTags{"Player"};
  EventList EnterEvent;
  EventList ExitEvent;

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void Raise(const EventList& event, const Delegate& delegate, Collider& other);
};

}  // namespace lodestone
