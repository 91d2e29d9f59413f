/*
 * Passes gaze enter and exit on to the shared PlayerInput and to the object's material. Start
 * hooks both handlers to hover events, and they meet in SetGazedAt, which names or clears the
 * input's gaze object and sets the brightness. Separately, Update polls the player's state and
 * recolours the material when the in-game menu opens or closes.
 */
#include "game/player/gaze_object.h"

#include "engine/render/mesh_renderer.h"
#include "engine/ui/event_trigger.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

constexpr float kIdlePower = 1;
constexpr float kGazedPower = 10;

}  // namespace

LODESTONE_REGISTER(GazeObject);

void GazeObject::Describe(Type<GazeObject>& type) {
  type.Field("material", &GazeObject::material);
  type.Field("ObjectType", &GazeObject::ObjectType);
  type.Field("MenuOnColor", &GazeObject::MenuOnColor);
  type.Field("MenuOffColor", &GazeObject::MenuOffColor);
  type.Method("GazeEnter", &GazeObject::GazeEnter);
  type.Method("GazeExit", &GazeObject::GazeExit);
  type.Method("SetGazedAt", &GazeObject::SetGazedAt);
}

void GazeObject::Start() {
  if (auto* mesh = object().GetComponentInChildren<MeshRenderer>()) material = mesh->material();
  ShowHighlight(false);
  // Update writes the colour only on a change, so the first one has to be set here.
  ShowMenuColor();
  EventTrigger::AddHoverUnlessAuthored(*this, &GazeObject::GazeEnter, &GazeObject::GazeExit);
}

void GazeObject::Update() {
  const PlayerController* player = PlayerController::Instance;
  const bool inMenu = player && player->CurState() == PlayerController::State::kInGameMenu;
  if (inMenu == menuOn) return;
  menuOn = inMenu;
  ShowMenuColor();
}

// PlayerInput may still hold this object as the active one. Another object's claim is left alone.
void GazeObject::OnDestroy() {
  if (PlayerInput::ActiveObject().GO() == &object()) PlayerInput::ClearActive();
}

void GazeObject::SetGazedAt(bool gazedAt) {
  if (gazedAt) {
    PlayerInput::SetGazeObject(ObjectType, &object());
  } else {
    if (material) material->SetFloat("_Outline", 0);
    // Clears whatever is set, without checking that it is this object. The exit of the old object
    // must therefore come before the enter of the new one.
    PlayerInput::SetGazeObject(WorldObjectType::kInvalid, nullptr);
  }
  ShowHighlight(gazedAt);
}

void GazeObject::ShowMenuColor() {
  if (material) material->SetColor("_well_color", menuOn ? MenuOnColor : MenuOffColor);
}

void GazeObject::ShowHighlight(bool gazedAt) {
  if (material) material->SetFloat("_ColorOverPower", gazedAt ? kGazedPower : kIdlePower);
}

}  // namespace lodestone
