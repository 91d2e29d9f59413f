/*
 * Finds the components that handle an interface event and delivers it to them, on one object or on
 * the nearest ancestor that has a handler. Meanwhile it remembers the pointer, for methods that
 * are called without one.
 */
#include "engine/ui/pointer.h"

#include <utility>

#include "engine/core/component.h"

namespace lodestone {
namespace {

const Pointer* delivering = nullptr;

UiEventHandler* AsHandlerOf(Component& component, UiEvent event) {
  if (!component.activeAndEnabled()) return nullptr;
  auto* handler = dynamic_cast<UiEventHandler*>(&component);
  return handler && handler->Receives(event) ? handler : nullptr;
}

}  // namespace

Object* FindUiHandler(Object* object, UiEvent event) {
  for (; object; object = object->parent()) {
    for (Component* component : object->components()) {
      if (AsHandlerOf(*component, event)) return object;
    }
  }
  return nullptr;
}

bool SendUiEvent(Object* object, UiEvent event, const Pointer& pointer) {
  if (!object) return false;
  // A handler may send events of its own, so the outer pointer is put back afterwards.
  const Pointer* outer = std::exchange(delivering, &pointer);
  bool received = false;
  // By index, because a handler may add or remove components.
  for (size_t i = 0; i < object->components().size(); ++i) {
    Component& component = *object->components()[i];
    // Asked just before each delivery, so a component that an earlier handler disabled is passed
    // over.
    if (UiEventHandler* handler = AsHandlerOf(component, event)) {
      component.Guarded([&] { handler->OnUiEvent(event, pointer); });
      received = true;
    }
  }
  delivering = outer;
  return received;
}

Object* BubbleUiEvent(Object* object, UiEvent event, const Pointer& pointer) {
  Object* handler = FindUiHandler(object, event);
  // With no handler found, this does nothing and null is returned.
  SendUiEvent(handler, event, pointer);
  return handler;
}

const Pointer* PointerBeingDelivered() { return delivering; }

}  // namespace lodestone
