/*
 * Steps the selection through the interface from the keyboard. `Update` takes the selected
 * object's control, asks it for the one below and makes that the event system's selection.
 */
#include <algorithm>

#include "engine/device/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"

namespace lodestone {

/// Moves the selection down a flat interface with a key, and from the bottom back to the first.
class InputNavigator final : public Component {
 public:
  static void Describe(Type<InputNavigator>& type) {
    type.Enum<Key>({{"Tab", Key::kTab},
                    {"Return", Key::kReturn},
                    {"Space", Key::kSpace},
                    {"Up", Key::kUp},
                    {"Down", Key::kDown},
                    {"Left", Key::kLeft},
                    {"Right", Key::kRight}});
    type.Field("NavigationKeys", &InputNavigator::NavigationKeys);
  }

 private:
  void Start() override { system = EventSystem::current(); }

  void Update() override {
    // Several of the keys pressed in one frame still make one step, and an empty list makes none.
    _keyDown = std::ranges::any_of(NavigationKeys, [](Key key) { return Input::Pressed(key); });
    if (!_keyDown) return;

    const Object* selected = system->selected();
    const Selectable* control = selected ? selected->GetComponent<Selectable>() : nullptr;
    Selectable* next = control ? control->FindBelow() : nullptr;
    // Also the way in when nothing is selected, or when the selected object has no `Selectable`.
    if (!next) return system->Select(system->firstSelected);
    // An input field is sent a click before it is selected, as if it had been pointed at.
    if (auto* field = next->GetComponent<InputField>()) {
      field->OnUiEvent(UiEvent::kPointerClick, Pointer());
    }
    system->Select(&next->object());
  }

  Handle<EventSystem> system;
  std::vector<Key> NavigationKeys{Key::kTab};
  bool _keyDown = false;
};

LODESTONE_REGISTER(InputNavigator);

}  // namespace lodestone
