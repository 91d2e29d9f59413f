#pragma once

#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "engine/core/signal.h"
#include "engine/ui/pointer.h"

namespace lodestone {

/// A control that a press selects, and that keyboard navigation can reach.
class Selectable : public Component, public UiEventHandler {
 public:
  static void Describe(Type<Selectable>& type);

  /// Makes this the selection of the current event system.
  void Select();
  /// The control that lies best below this one, or null.
  Selectable* FindBelow() const;

  bool Receives(UiEvent /*event*/) const override { return interactable; }
  void OnUiEvent(UiEvent event, const Pointer& pointer) override;

  bool interactable = true;
};

class PushButton final : public Selectable {
 public:
  static void Describe(Type<PushButton>& type);
  void OnUiEvent(UiEvent event, const Pointer& pointer) override;

  EventList onClick;
};

/// A control that takes typing from a click until it loses the selection.
class InputField final : public Selectable {
 public:
  static void Describe(Type<InputField>& type);
  void OnUiEvent(UiEvent event, const Pointer& pointer) override;

  bool focused() const { return focused_; }

 private:
  bool focused_ = false;
};

/// Something that a gaze other than the event system's can act on: whoever casts that gaze, code or
/// content, calls the five operations.
class InteractiveItem final : public Component {
 public:
  static void Describe(Type<InteractiveItem>& type);

  void Over() { over.Emit(); }
  void Out() { out.Emit(); }
  void Down() { down.Emit(); }
  void Up() { up.Emit(); }
  void Click() { click.Emit(); }

  Signal<> over, out, down, up, click;
};

}  // namespace lodestone
