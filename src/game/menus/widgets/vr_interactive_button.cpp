/*
 * Forwards the signals of an interactive item to a push button as pointer events. `Awake` looks up
 * both components and connects five signals to the `Handle` methods, each of which sends one kind
 * of event through `Send`. The same methods are registered by name, so they can also be called
 * without the item.
 */
#include "engine/ui/selectable.h"

namespace lodestone {

/// Lets the `InteractiveItem` on its object drive the `PushButton` there. The engine is always in
/// its VR mode, so this always applies.
class VRInteractiveButton final : public Component {
 public:
  static void Describe(Type<VRInteractiveButton>& type) {
    type.Field("buttonID", &VRInteractiveButton::buttonID);
    type.Method("HandleDown", &VRInteractiveButton::HandleDown);
    type.Method("HandleUp", &VRInteractiveButton::HandleUp);
    type.Method("HandleOver", &VRInteractiveButton::HandleOver);
    type.Method("HandleOut", &VRInteractiveButton::HandleOut);
    type.Method("HandleClick", &VRInteractiveButton::HandleClick);
  }

  void HandleDown() { Send(UiEvent::kPointerDown); }
  void HandleUp() { Send(UiEvent::kPointerUp); }
  void HandleOver() { Send(UiEvent::kPointerEnter); }
  void HandleOut() { Send(UiEvent::kPointerExit); }
  void HandleClick() { Send(UiEvent::kPointerClick); }

 private:
  void Awake() override {
    _button = GetComponent<PushButton>();
    // Both components must be on this object: the item is used at once, and the button when the
    // first event is sent.
    vrInteractive = GetComponent<InteractiveItem>();
    vrInteractive->down.Connect(*this, [this] { HandleDown(); });
    vrInteractive->up.Connect(*this, [this] { HandleUp(); });
    vrInteractive->over.Connect(*this, [this] { HandleOver(); });
    vrInteractive->out.Connect(*this, [this] { HandleOut(); });
    vrInteractive->click.Connect(*this, [this] { HandleClick(); });
  }

  // Each event carries a default `Pointer`, so the receiver learns nothing about what was hit or
  // where.
  void Send(UiEvent event) { SendUiEvent(&_button->object(), event, Pointer()); }

  Handle<InteractiveItem> vrInteractive;
  Handle<PushButton> _button;
  int buttonID = 0;
};

LODESTONE_REGISTER(VRInteractiveButton);

}  // namespace lodestone
