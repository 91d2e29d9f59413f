/*
 * Runs one input module per frame, keeps the selected object and finds what lies under a screen
 * position. Among the enabled systems only the first acts in its update: it picks the first
 * willing module on its object, and either switches to it or, if it was active already, lets it
 * process. Modules use the helpers here to send enter and exit events.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <utility>

#include "engine/core/service.h"
#include "engine/ui/raycaster.h"

namespace lodestone {
namespace {

struct EnabledSystems final : Service {
  std::vector<Handle<EventSystem>> list;
};

Object* CommonAncestor(Object* a, const Object* b) {
  if (!b) return nullptr;
  while (a && !b->IsWithin(*a)) a = a->parent();
  return a;
}

void SendUpTo(Object* object, const Object* end, UiEvent event, const Pointer& pointer) {
  for (; object && object != end; object = object->parent()) SendUiEvent(object, event, pointer);
}

}  // namespace

EventSystem& InputModule::eventSystem() const {
  return *Handle<EventSystem>(GetComponent<EventSystem>());
}

void InputModule::MovePointerTo(Pointer& pointer, Object* target) {
  if (pointer.entered == target) return;
  const Object* shared = CommonAncestor(pointer.entered, target);
  SendUpTo(pointer.entered, shared, UiEvent::kPointerExit, pointer);
  // Changed between the two rounds, so that exit handlers still see the old object and enter
  // handlers the new one.
  pointer.entered = target;
  SendUpTo(target, shared, UiEvent::kPointerEnter, pointer);
}

LODESTONE_REGISTER(EventSystem);

void EventSystem::Describe(Type<EventSystem>& type) {
  type.WakeFirst();
  type.Field("firstSelected", &EventSystem::firstSelected);
  type.Method("Select", &EventSystem::Select);
}

EventSystem* EventSystem::current() {
  const auto& enabled = GetService<EnabledSystems>().list;
  return enabled.empty() ? nullptr : enabled.front().get();
}

PointerHit EventSystem::Raycast(Vec2 screenPosition) const {
  PointerHit best;
  int bestPriority = 0;
  for (const Handle<Raycaster>& raycaster : Raycaster::All()) {
    const int priority = raycaster->priority;
    // Equal priorities must still be cast, since the nearer hit wins among them.
    if (best.object && priority < bestPriority) continue;
    const PointerHit hit = raycaster->Cast(screenPosition);
    // The infinite distance of an empty `best` lets the first hit in even when its priority is
    // below 0.
    if (hit.object && (priority > bestPriority || hit.distance < best.distance)) {
      best = hit;
      bestPriority = priority;
    }
  }
  return best;
}

void EventSystem::Select(Object* object) {
  if (selected_ == object) return;
  const Pointer none;
  // The new selection is in place before the old object hears of it.
  SendUiEvent(std::exchange(selected_, object), UiEvent::kDeselect, none);
  SendUiEvent(object, UiEvent::kSelect, none);
}

void EventSystem::OnEnable() { GetService<EnabledSystems>().list.emplace_back(this); }

void EventSystem::Update() {
  if (current() != this) return;
  InputModule* willing = nullptr;
  for (Component* component : object().components()) {
    auto* module = dynamic_cast<InputModule*>(component);
    if (module && module->ShouldActivate()) {
      willing = module;
      break;
    }
  }
  if (module_ != willing) {
    SwitchTo(willing);
  } else if (willing) {
    willing->Guarded([&] { willing->Process(); });
  }
}

void EventSystem::OnDisable() {
  // Done first, so that the active module is told to stop; the selection stays.
  SwitchTo(nullptr);
  std::erase(GetService<EnabledSystems>().list, this);
}

void EventSystem::SwitchTo(InputModule* module) {
  if (InputModule* old = std::exchange(module_, module)) old->Guarded([&] { old->Deactivate(); });
  // An existing selection is kept. With no `firstSelected` either, `Select` finds null equal to
  // null and sends nothing.
  if (module && !selected_) Select(firstSelected);
}

}  // namespace lodestone
