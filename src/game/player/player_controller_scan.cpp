// The scan beam, its percentage and the message that a revealed target shows.

#include <fmt/core.h>

#include "engine/audio/audio_clip.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/image_renderer.h"
#include "game/artifact/scan/scan_object_reveal.h"
#include "game/framework/game_controller.h"
#include "game/menus/fade_message.h"
#include "game/player/gaze_input_module.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

/// Lowers the gaze to where the beam points.
constexpr float kScanGazeOffset = 0.89f;

}  // namespace

void PlayerController::EnterScanning() {
  // SetState has just filled this from the gaze. With nothing there, the state starts without
  // sound, beam or percentage.
  if (!lastScanObject) return;
  PlayStartAndLoop(AudioScanStart, AudioScanLoop, SFXScanVolume);
  qvGazeInputModule::GazeOffsetY = kScanGazeOffset;
  if (ScanBeam) ScanBeam->SetActive(true);
  UpdateScanPercentGUI(*lastScanObject);
}

void PlayerController::StateScanning() {
  if (!PlayerInput::ScanObject()) {
    HideScanCursor();
    lastScanObject = nullptr;
    // Losing the target with the trigger still held stays in this state, ready for the next
    // target; letting go ends it.
    if (!PlayerInput::ScanButtonDown()) SetState(State::kOnGround);
    return;
  }

  // Without its beam, the scan goes where the player looks.
  const Object& aim = ScanBeam ? *ScanBeam : *LookAtTransform;
  const Ray beam{LookAtTransform->position(), aim.forward()};
  const auto hit = Physics::Raycast(beam, GameController::Instance->MaxGazeDist);
  if (!hit) return;
  auto* target = hit->collider->GetComponent<ScanObjectReveal>();
  // The old target's cursor has to go before the pointer is overwritten below, since
  // HideScanCursor works through that pointer.
  if (lastScanObject != target) HideScanCursor();
  if (!target) return;

  lastScanObject = target;
  // Comes before the test, because this hit may be the one that completes the target.
  target->RayCastHit(hit->point);
  // ExitScanning has hidden the cursor by the time this returns, and going on would turn it back
  // on.
  if (target->IsRevealed()) return SetState(State::kScanRevealed);
  UpdateScanPercentGUI(*target);
  UpdateScanProjection(*target);
  target->EnableScanCursor();
}

void PlayerController::ExitScanning() {
  if (ScanBeam) ScanBeam->SetActive(false);
  qvGazeInputModule::GazeOffsetY = 1;
  HideScanCursor();
  PlaySFX(AudioScanStop, SFXScanVolume, kOneShotBank, false);
  StopBank(kLoopBank);
  PlayerInput::ClearActive();
}

// Reached from a finished scan or, for a target revealed earlier, straight from SetState without
// EnterScanning or ExitScanning, so it sets the gaze offset, beam and loop itself.
void PlayerController::EnterScanRevealed() {
  qvGazeInputModule::GazeOffsetY = 1;
  if (ScanBeam) ScanBeam->SetActive(false);
  StopBank(kLoopBank);
  PlaySFX(AudioScanComplete, SFXScanVolume, kOneShotBank, false);
  if (lastScanObject) ActivateScanMessage(*lastScanObject);
  PlayerInput::ClearActive();
}

void PlayerController::StateScanRevealed() {
  // The message stays up for as long as the trigger is held.
  if (PlayerInput::ScanButtonDown()) return;
  SetState(State::kOnGround);
  PlaySFX(AudioScanStop, SFXScanVolume, kOneShotBank, false);
  StopBank(kLoopBank);
}

void PlayerController::ExitScanRevealed() {
  // The message is hidden through the pointer, so this comes before the pointer is cleared.
  if (lastScanObject) DeactivateScanMessage(*lastScanObject);
  if (ScanBeam) ScanBeam->SetActive(false);
  lastScanObject = nullptr;
}

void PlayerController::HideScanCursor() {
  if (lastScanObject) lastScanObject->DisableScanCursor();
}

void PlayerController::UpdateScanPercentGUI(ScanObjectReveal& scanObject) {
  if (ScanPercentRig) ScanPercentRig->SetActive(scanObject.IsScanable);
  if (!scanObject.IsScanable) return;
  const int percent = scanObject.WholePercent();
  if (ScanPercentageText) ScanPercentageText->SetText(fmt::format("{}%", percent));
  if (ScanPercentageProgressBar) {
    // The cast keeps the fraction: 37 fills 0.37 of the bar, where integer division would give 0
    // for everything below 100.
    ScanPercentageProgressBar->fillAmount = static_cast<float>(percent) / 100;
  }
}

void PlayerController::UpdateScanProjection(ScanObjectReveal& obj) {
  // Read from right to left: world to camera, then camera to clip space.
  if (ScanCam) obj.UpdateProjection(ScanCam->projection() * ScanCam->worldToCamera());
}

void PlayerController::ActivateScanMessage(ScanObjectReveal& scanObj) {
  if (!scanObj.SHOW_SCAN_MESSAGE) return;
  if (ScanMessage) ScanMessage->SetText(scanObj.ScanMessage.Text());
  if (ScanMessageFader) ScanMessageFader->ShowMessage();
}

void PlayerController::DeactivateScanMessage(ScanObjectReveal& scanObj) {
  if (scanObj.SHOW_SCAN_MESSAGE && ScanMessageFader) ScanMessageFader->HideMessage();
}

}  // namespace lodestone
