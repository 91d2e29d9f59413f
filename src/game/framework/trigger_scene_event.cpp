/*
 * Turns trigger callbacks into an authored event and a code delegate, filtered by the tags of the
 * other object. Enter and exit share one routine and differ in the pair they hand to it.
 */
#include "game/framework/trigger_scene_event.h"

#include "engine/physics/collider.h"

namespace lodestone {

LODESTONE_REGISTER(TriggerSceneEvent);

void TriggerSceneEvent::Describe(Type<TriggerSceneEvent>& type) {
  type.Field("SceneEventsDisabled", &TriggerSceneEvent::SceneEventsDisabled);
  type.Field("CheckTags", &TriggerSceneEvent::CheckTags);
  type.Field("EnterEvent", &TriggerSceneEvent::EnterEvent);
  type.Field("ExitEvent", &TriggerSceneEvent::ExitEvent);
}

void TriggerSceneEvent::OnTriggerEnter(Collider& other) { Raise(EnterEvent, EnterDelegate, other); }

void TriggerSceneEvent::OnTriggerExit(Collider& other) { Raise(ExitEvent, ExitDelegate, other); }

void TriggerSceneEvent::Raise(const EventList& event, const Delegate& delegate, Collider& other) {
  // With no tags listed, nothing is raised; the authored event goes before the delegate.
  for (const std::string& tag : CheckTags) {
    if (!other.object().HasTag(tag)) continue;
    if (!SceneEventsDisabled) event.Invoke();
    if (delegate) delegate(*this, other);
  }
}

}  // namespace lodestone
