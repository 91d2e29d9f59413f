#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer.h"

namespace lodestone {

class EventSystem;

/// Turns a device into interface events. It sits on the object of its `EventSystem`.
class InputModule : public Component {
 public:
  /// Once per frame while this is the active module, but not in the frame it became so.
  virtual void Process() = 0;
  virtual bool IsPointerOverObject(int /*pointerId*/) const { return false; }
  /// Asked every frame; the first module that says yes is the active one.
  virtual bool ShouldActivate() { return activeAndEnabled(); }
  /// It stops being the active module.
  virtual void Deactivate() {}

 protected:
  /// Throws `MissingReference` when the object has none.
  EventSystem& eventSystem() const;
  /// Sends exit to the objects that the pointer leaves and then enter to those it comes into, each
  /// from the innermost up to their common ancestor. A null `target` leaves everything.
  static void MovePointerTo(Pointer& pointer, Object* target);
};

/// Runs the active input module in its `Update`, and keeps the selection.
class EventSystem final : public Component {
 public:
  static void Describe(Type<EventSystem>& type);
  /// The enabled one that came first, or null.
  static EventSystem* current();

  /// The foremost hit of all enabled raycasters at a position in pixels: that of the highest
  /// priority, and among equals the nearest. Its `object` is null when nothing is there.
  PointerHit Raycast(Vec2 screenPosition) const;

  Object* selected() const { return selected_; }
  /// Sends deselect and select. Null clears the selection.
  void Select(Object* object);
  InputModule* activeModule() const { return module_; }

  Handle<Object> firstSelected;

 private:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void SwitchTo(InputModule* module);

  Handle<InputModule> module_;
  Handle<Object> selected_;
};

}  // namespace lodestone
