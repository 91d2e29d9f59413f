#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace lodestone {

class Camera;
class Object;

/// What a raycaster found under a screen position.
struct PointerHit {
  Handle<Object> object;  ///< Null for no hit.
  Handle<Camera> camera;  ///< The camera that the ray left from.
  float distance = kInfinity;
  Vec3 worldPosition;
};

/// The state of one pointer, kept by an input module and shown to handlers with each event.
struct Pointer {
  Vec2 position;  ///< Pixels from the lower left.
  Vec2 delta;
  PointerHit currentHit;
  Handle<Object> entered;  ///< Kept by `InputModule::MovePointerTo`.

  Vec2 pressPosition;
  PointerHit pressHit;
  Handle<Object> pressTarget;     ///< The handler that took the press.
  Handle<Object> rawPressTarget;  ///< The object that was under the pointer.
  bool eligibleForClick = false;
  int clickCount = 0;
  double clickTime = 0;

  Handle<Object> dragTarget;
  bool dragging = false;
  bool useDragThreshold = true;
};

/// Content spells these without the `k`: `PointerEnter`.
enum class UiEvent {
  kPointerEnter,
  kPointerExit,
  kPointerDown,
  kPointerUp,
  kPointerClick,
  kPotentialDrag,
  kBeginDrag,
  kDrag,
  kEndDrag,
  kDrop,
  kSelect,
  kUpdateSelected,
  kDeselect,
};

/// A component that also derives from this receives interface events while it is enabled.
class UiEventHandler {
 public:
  virtual bool Receives(UiEvent /*event*/) const { return true; }
  virtual void OnUiEvent(UiEvent event, const Pointer& pointer) = 0;

 protected:
  ~UiEventHandler() = default;
};

// All three accept a null object.
/// The object itself or its nearest ancestor with a handler that receives `event`, or null.
Object* FindUiHandler(Object* object, UiEvent event);
/// Delivers to the handlers on `object` alone. Returns whether there was one.
bool SendUiEvent(Object* object, UiEvent event, const Pointer& pointer);
/// Delivers to the object that `FindUiHandler` gives, and returns it.
Object* BubbleUiEvent(Object* object, UiEvent event, const Pointer& pointer);

/// The pointer whose event is being delivered, or null. Methods that content wires to an
/// `EventTrigger` take no argument, and look here if they need it.
const Pointer* PointerBeingDelivered();

}  // namespace lodestone
