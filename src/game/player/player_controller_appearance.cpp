// What players see of themselves: helmet, reticle and body.

#include "engine/animation/animator.h"
#include "engine/device/devices.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/artifact/shadow.h"
#include "game/framework/game_controller.h"
#include "game/menus/vfs_entry.h"
#include "game/player/gaze_input_module.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"
#include "game/player/reticle.h"

namespace lodestone {
namespace {

using HelmetMode = PlayerController::HelmetMode;

// Seconds that InitAfterMainMenu waits before the body comes back.
constexpr float kBodyReturnDelay = 0.5f;

// Returns a reference into the one GameController, so a write here is what later reads see. The
// controller must exist before a call.
GameController::localOptions& Options() { return GameController::Instance->LocalOptions; }

// The cast is unchecked: a stored number outside the enumerators passes through, and
// GetNextHelmetMode turns it into kOff.
HelmetMode HelmetOption() { return static_cast<HelmetMode>(Options().HelmetMode); }

void ShowInEntry(VFSEntry* entry, bool value) {
  // The cast gives null for a null entry as well as for another kind of entry, so callers without
  // a menu entry may pass null.
  if (auto* toggle = dynamic_cast<VFSBool*>(entry)) toggle->Value = value;
}

}  // namespace

std::vector<std::string> PlayerController::ModeHelmetNames() {
  return {"~GUI/MM_OFF", "~GUI/MM_ON", "~GUI/MM_IRIS"};
}

// Applies a mode to the scene without changing the option, so ResetHelmet can return to the
// player's choice afterwards.
void PlayerController::SetHelemetMode(HelmetMode helmetMode) {
  const bool worn = helmetMode != HelmetMode::kOff;
  if (Helmet) Helmet->SetActive(worn);
  if (HelmetIris) HelmetIris->SetActive(helmetMode == HelmetMode::kIris2);
  // The rig hangs from one of two points and keeps its local pose, so the body shifts by the
  // distance between them. PullToLockPoint allows for that shift.
  Object* attach = worn ? AnimRigAttachHelmetOn : AnimRigAttachHelmetOff;
  if (AnimRig && attach) AnimRig->SetParent(attach, Keep::kLocalPose);
  if (Helmet) {
    Helmet->SetLocalScale(worn ? kOne : kZero);
    if (worn) Helmet->SetParent(LookAtTransform);
  }
  // What is stored is the player's choice, not a mode forced for a menu.
  Devices::Get().preferences.SetInt("HelmetOn", Options().HelmetMode);
}

HelmetMode PlayerController::GetNextHelmetMode() const {
  switch (HelmetOption()) {
    case HelmetMode::kOff:
      return HelmetMode::kLocked;
    case HelmetMode::kLocked:
      return HelmetMode::kIris2;
    // Closes the cycle off, locked, iris, off, and also catches unknown stored values.
    default:
      return HelmetMode::kOff;
  }
}

bool PlayerController::HelmetEnabled() const { return HelmetOption() != HelmetMode::kOff; }

void PlayerController::ResetHelmet() { SetHelemetMode(HelmetOption()); }

void PlayerController::NextHelmetMode(VFSEntry* entry) {
  // The option must be written first, because ResetHelmet reads it back and SetHelemetMode saves
  // it.
  Options().HelmetMode = static_cast<int>(GetNextHelmetMode());
  ResetHelmet();
  if (auto* choice = dynamic_cast<VFSEnum*>(entry)) choice->Value = Options().HelmetMode;
}

void PlayerController::ToggleHelmeOnOff(VFSEntry* entry) {
  // Any worn mode goes to kOff, but only kLocked comes back: toggling twice from kIris2 ends in
  // kLocked.
  Options().HelmetMode = static_cast<int>(HelmetEnabled() ? HelmetMode::kOff : HelmetMode::kLocked);
  ShowInEntry(entry, HelmetEnabled());
  ResetHelmet();
}

void PlayerController::ShowReticle(bool shown) {
  // The gaze pointer is set even when the ring is to be hidden, and becomes null when there is no
  // reticle.
  qvGazeInputModule::gazePointer = Reticle ? Reticle->GetComponent<qvReticle>() : nullptr;
  if (auto* ring = Reticle ? Reticle->GetComponent<MeshRenderer>() : nullptr) {
    ring->SetEnabled(shown);
  }
}

void PlayerController::ForceReticleOn() { ShowReticle(enabled()); }

void PlayerController::ResetReticle() { ShowReticle(Options().ReticleEnabled); }

// Starts from what the ring shows now, not from the option, which stays unwritten; a later
// ResetReticle therefore undoes the toggle. With no ring the entry is set to off.
void PlayerController::ToggleReticle(VFSEntry* entry) {
  const auto* ring = Reticle ? Reticle->GetComponent<MeshRenderer>() : nullptr;
  const bool shown = ring && !ring->enabled();
  ShowReticle(shown);
  ShowInEntry(entry, shown);
}

void PlayerController::SetBodyVisible(bool visible) {
  // The arms also carry things that look after themselves; the body is what wears its materials.
  if (AnimRig) {
    for (MeshRenderer* part : AnimRig->GetComponentsInChildren<MeshRenderer>(Search::kAll)) {
      // Compares the shared material, the one playerMaterials lists, so parts with other materials
      // keep their own state.
      const auto worn = [&](const Handle<Material>& one) { return one == part->sharedMaterial(); };
      if (std::ranges::any_of(playerMaterials, worn)) part->SetEnabled(visible);
    }
  }
  if (ArtifactSphere) {
    for (Renderer* part : ArtifactSphere->GetComponentsInChildren<Renderer>(Search::kAll)) {
      part->SetEnabled(visible);
    }
  }
  if (Shadow::Instance) Shadow::Instance->object().SetActive(visible);
  PlayerInput::EnableThrow(visible);
}

void PlayerController::HideBody() {
  SetBodyVisible(false);
  ForceHelmetOff();
}

void PlayerController::ShowBody() {
  // Puts the rig back on the attach point for the stored mode before its parts are shown again.
  ResetHelmet();
  if (AnimRig) AnimRig->SetActive(true);
  SetBodyVisible(true);
}

// A coroutine: the caller goes on while the body is still hidden, and the steps below run after
// the wait.
Routine PlayerController::InitAfterMainMenu() {
  co_await Seconds(kBodyReturnDelay);
  ShowBody();
  DisableLaserPointers();
  if (animator) animator->SetEnabled(true);
}

void PlayerController::UpdateLighting() {
  if (!playerLight) return;
  static const PropertyId kPosition = "_LightPosition", kIntensity = "_LightIntensity",
                          kRange = "_LightRange", kColor = "_LightColor";
  const Light& light = *playerLight;
  for (Material* material : playerMaterials) {
    if (!material) continue;
    material->SetVector(kPosition, Vec4(light.object().position(), 0));
    material->SetFloat(kIntensity, light.intensity);
    // The range is passed squared: a range of 5 arrives as 25.
    material->SetFloat(kRange, light.range * light.range);
    material->SetColor(kColor, light.color);
  }
}

void PlayerController::TriggerAnimation(std::string_view name) {
  if (animator) animator->SetTrigger(name);
}

}  // namespace lodestone
