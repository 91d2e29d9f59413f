// Level-script actions that ask about plates and creatures.

#include <algorithm>

#include "engine/fsm/action.h"
#include "game/world/creatures/buffalo_controller.h"
#include "game/world/gates/pressure_plate.h"

namespace lodestone {
namespace {

/// Never finishes.
class QV_CheckIfPressurePlatePressed final : public Action {
 public:
  // The strings here and the pointers beside them are written out pair by pair, so a renamed
  // member needs its string looked at too.
  static void Describe(Type<QV_CheckIfPressurePlatePressed>& type) {
    type.Field("PressurePlateParent", &QV_CheckIfPressurePlatePressed::PressurePlateParent);
    type.Field("isPressed", &QV_CheckIfPressurePlatePressed::isPressed);
    type.Field("isNotPressed", &QV_CheckIfPressurePlatePressed::isNotPressed);
  }

  Target<Object> PressurePlateParent;
  ActionEvent isPressed, isNotPressed;

 private:
  void OnEnter() override {
    // The search runs only while `plates` is empty, so later entries ask the same plates even if
    // PressurePlateParent has changed since. A parent that does not resolve leaves `plates` empty,
    // and the next entry looks again.
    if (const Object* parent = plates ? nullptr : PressurePlateParent.Get()) {
      const std::vector<PressurePlate*> found = parent->GetComponentsInChildren<PressurePlate>();
      // An engaged optional that holds no plates still counts as searched, so a parent without
      // plates answers isNotPressed from then on.
      plates.emplace(found.begin(), found.end());
    }
    const auto pressed = [](const PressurePlate* plate) { return plate && plate->PlatePressed(); };
    // One pressed plate is enough: of three plates with just the last one down, isPressed is sent.
    // A missing parent gives isNotPressed.
    Send(plates && std::ranges::any_of(*plates, pressed) ? isPressed : isNotPressed);
  }

  std::optional<std::vector<Handle<PressurePlate>>> plates;  // As found at the first entry.
};
LODESTONE_REGISTER(QV_CheckIfPressurePlatePressed);

/// Never finishes.
class QV_GetBuffaloState final : public Action {
 public:
  using Buffalo = lodestone::BuffaloController;

  static void Describe(Type<QV_GetBuffaloState>& type) {
    type.Field("BuffaloState", &QV_GetBuffaloState::BuffaloState);
    type.Field("BuffaloController", &QV_GetBuffaloState::BuffaloController);
    type.Field("BuffaloGO", &QV_GetBuffaloState::BuffaloGO);
    type.Field("isTrue", &QV_GetBuffaloState::isTrue);
    type.Field("isFalse", &QV_GetBuffaloState::isFalse);
  }

  Handle<Buffalo> BuffaloController;
  Target<Object> BuffaloGO;
  Buffalo::BuffaloState BuffaloState = Buffalo::BuffaloState::kInvalid;
  ActionEvent isTrue, isFalse;

 private:
  void OnEnter() override {
    if (const Object* object = BuffaloGO.Get()) {
      // A resolved BuffaloGO replaces the controller at each entry, even with null when the search
      // finds none. An authored BuffaloController therefore counts only while BuffaloGO does not
      // resolve.
      BuffaloController = object->GetComponentInParent<Buffalo>();
    }
    // Without a controller the answer is isFalse, even if BuffaloState was left at kInvalid.
    Send(BuffaloController && BuffaloController->State == BuffaloState ? isTrue : isFalse);
  }
};
LODESTONE_REGISTER(QV_GetBuffaloState);

}  // namespace
}  // namespace lodestone
