/*
 * Turns pointer events into selection, clicks and typing focus. A press selects a control through
 * the current event system; the button and the text field run that shared handling first, then add
 * their own reaction. For navigation, a control can also search all others for the best one
 * underneath it.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/event_system.h"

namespace lodestone {

LODESTONE_REGISTER(Selectable);
LODESTONE_REGISTER(PushButton);
LODESTONE_REGISTER(InputField);
LODESTONE_REGISTER(InteractiveItem);

void Selectable::Describe(Type<Selectable>& type) {
  type.Field("interactable", &Selectable::interactable);
}

void Selectable::Select() {
  if (EventSystem* system = EventSystem::current()) system->Select(&object());
}

// Starting from a score of 0 limits the choice to what lies below: controls level with this one or
// above it score 0 or less. On a tie the one found first stays.
Selectable* Selectable::FindBelow() const {
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* other : Object::FindAllComponents<Selectable>()) {
    if (!other->enabled() || !other->interactable) continue;
    // The cosine to straight down over the distance: near and in line is best.
    const Vec3 offset = other->object().position() - object().position();
    // A control 1 down and 1 aside scores 1/2 and beats one 3 straight down, which scores 3/9.
    // This control itself has no offset and gets the fallback of 0.
    const float score = DivideOr(Dot(offset, -object().up()), LengthSquared(offset), 0);
    if (score > bestScore) {
      best = other;
      bestScore = score;
    }
  }
  return best;
}

void Selectable::OnUiEvent(UiEvent event, const Pointer& /*pointer*/) {
  if (event == UiEvent::kPointerDown) Select();
}

void PushButton::Describe(Type<PushButton>& type) {
  type.Field("interactable", &PushButton::interactable);
  type.Field("onClick", &PushButton::onClick);
}

void PushButton::OnUiEvent(UiEvent event, const Pointer& pointer) {
  Selectable::OnUiEvent(event, pointer);
  if (event == UiEvent::kPointerClick) onClick.Invoke();
}

void InputField::Describe(Type<InputField>& type) {
  type.Field("interactable", &InputField::interactable);
}

// Typing starts on the click, not on the press that selects the field.
void InputField::OnUiEvent(UiEvent event, const Pointer& pointer) {
  Selectable::OnUiEvent(event, pointer);
  if (event == UiEvent::kPointerClick) focused_ = true;
  if (event == UiEvent::kDeselect) focused_ = false;
}

void InteractiveItem::Describe(Type<InteractiveItem>& type) {
  type.Method("Over", &InteractiveItem::Over);
  type.Method("Out", &InteractiveItem::Out);
  type.Method("Down", &InteractiveItem::Down);
  type.Method("Up", &InteractiveItem::Up);
  type.Method("Click", &InteractiveItem::Click);
}

}  // namespace lodestone
