/*
 * Runs the boat's ride by changing the speed of its path mover. `StartMovement` is the centre: the
 * trigger calls it on boarding and leaving, and `CanMoveBoat` when the permission changes. It
 * starts a routine that ramps the speed over several frames, then switches the sounds and sends
 * the event. The routines check `mayRun` every frame, so permission and the player's presence
 * govern the ride even after it has begun.
 */
#include "game/world/boat/boat_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/fsm/state_machine.h"
#include "engine/paths/path_mover.h"
#include "game/audio/fade_audio.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"
#include "game/audio/volume_ramp.h"
#include "game/world/boat/boat_trigger.h"

namespace lodestone {
namespace {

// In units of speed per second: from rest to a `Speed` of 4 takes 8 seconds, and the way back at 1
// takes 4.
constexpr float kAcceleration = 0.5f;
constexpr float kDeceleration = 1;
constexpr float kEngineFadeTime = 1;

// Checkpoint slots.
constexpr size_t kCanMoveBool = 0;
// Bools and floats are stored in separate arrays, so both can count from 0.
constexpr size_t kSpeedFloat = 0;
constexpr size_t kDistanceFloat = 1;

}  // namespace

LODESTONE_REGISTER(BoatController);
void BoatController::Describe(Type<BoatController>& type) {
  type.Field("debug", &BoatController::debug);
  type.Field("SplinePath", &BoatController::SplinePath);
  type.Field("MoveAlongPath", &BoatController::MoveAlongPath);
  type.Field("Speed", &BoatController::Speed);
  type.Field("MainAudioSource", &BoatController::MainAudioSource);
  type.Field("LoopAudioSource", &BoatController::LoopAudioSource);
  type.Field("SFX_StartMovement", &BoatController::SFX_StartMovement);
  type.Field("SFX_StopMovement", &BoatController::SFX_StopMovement);
  type.Field("SFX_LoopMovement", &BoatController::SFX_LoopMovement);
  type.Field("WadingAudioSource", &BoatController::WadingAudioSource);
  type.Field("WadingVolume", &BoatController::WadingVolume);
  type.Field("WadingFadeTime", &BoatController::WadingFadeTime);
  type.Field("FSM", &BoatController::FSM);
  type.Field("BoatStartEvent", &BoatController::BoatStartEvent);
  type.Field("BoatStopEvent", &BoatController::BoatStopEvent);
  type.Field("canMove", &BoatController::canMove);
  type.Field("parentTrigger", &BoatController::parentTrigger);
  type.Field("fadeLoopAudio", &BoatController::fadeLoopAudio);
  type.Method("StartMovement", &BoatController::StartMovement);
  type.Method("CanMoveBoat", &BoatController::CanMoveBoat);
  type.Method("StopBoat", &BoatController::StopBoat);
}

void BoatController::StartMovement(bool move) {
  // Only a start needs permission and a player; a stop must work when either has just gone.
  if ((move && !mayRun()) || MoveAlongPath->distance() >= SplinePath->length()) return;
  // An earlier routine is not cancelled here. The loops run on opposite values of `mayRun`, so the
  // one that no longer fits ends by itself.
  StartRoutine(move ? SpeedUp() : SlowDown());
  PlayMainSound(move ? SFX_StartMovement : SFX_StopMovement);
  SwitchEngineLoop(move);
  if (WadingAudioSource) {
    // A stop only lowers the volume and leaves the source playing, so the next start need not play
    // it again.
    if (!WadingAudioSource->isPlaying()) {
      WadingAudioSource->loop = true;
      WadingAudioSource->Play();
    }
    const float target = move ? WadingVolume : 0;
    // Ramping from the present volume avoids a jump when the ride turns round in mid-fade.
    StartRoutine(RampVolume(WadingAudioSource, WadingAudioSource->volume, target, WadingFadeTime));
  }
  const std::string& event = move ? BoatStartEvent : BoatStopEvent;
  if (FSM && !event.empty()) FSM->SendEvent(event);
}

void BoatController::CanMoveBoat(bool move) {
  // Set first, because `mayRun` reads it within `StartMovement`.
  canMove = move;
  // A boat already at rest gets no stop, and so no stop sound or event.
  if (move || (FindMover() && MoveAlongPath->speed > 0)) StartMovement(move);
}

void BoatController::StopBoat() { MoveAlongPath->speed = 0; }

void BoatController::CheckPointSave(ComponentCheckPointData& data) {
  data.boolData[kCanMoveBool] = canMove;
  // Without a mover only the permission is saved.
  if (!FindMover()) return;
  data.floatData[kSpeedFloat] = MoveAlongPath->speed;
  data.floatData[kDistanceFloat] = MoveAlongPath->distance();
}

void BoatController::CheckPointLoad(const ComponentCheckPointData* data) {
  // Without data or a mover the boat stays as it is, permission included.
  if (!data || !FindMover()) return;
  canMove = data->boolData[kCanMoveBool];
  MoveAlongPath->speed = data->floatData[kSpeedFloat];
  MoveAlongPath->SetDistance(data->floatData[kDistanceFloat]);
}

void BoatController::Awake() {
  FindMover();
  if (!SplinePath && object().parent()) {
    // The search starts at the parent, so the path may sit beside the boat instead of below it.
    SplinePath = object().parent()->GetComponentInChildren<CardinalPath>();
  }
  if (!parentTrigger) parentTrigger = object().GetComponentInChildren<BoatTrigger>();
  auto* fader = LoopAudioSource ? LoopAudioSource->GetComponent<FadeGvrAudio>() : nullptr;
  // A fader on the loop's own source replaces one set in content.
  if (fader) fadeLoopAudio = fader;
  if (!WadingAudioSource) WadingAudioSource = GetComponent<AudioSource>();
  if (!MoveAlongPath || !SplinePath || !parentTrigger) {
    ReportFault("a boat needs a PathSpeedMover, a CardinalPath and a BoatTrigger");
  }
}

void BoatController::Start() { StopBoat(); }

// Aboard, the rig belongs to the boat's scene. The boat hears of its end before anything on it
// does.
void BoatController::OnDestroy() {
  if (playerAboard()) parentTrigger->parentPlayer(false);
}

// Looks the mover up on demand, so that checkpoints and `CanMoveBoat` do not depend on `Awake`
// having run.
bool BoatController::FindMover() {
  if (!MoveAlongPath) MoveAlongPath = GetComponent<PathSpeedMover>();
  return MoveAlongPath != nullptr;
}

bool BoatController::playerAboard() const {
  return parentTrigger && parentTrigger->PlayerParented();
}

Routine BoatController::SpeedUp() {
  while (MoveAlongPath->speed < Speed && mayRun()) {
    MoveAlongPath->speed += kAcceleration * Time::delta();
    co_await NextFrame();
  }
  // Trims the last step's overshoot. If the ride was broken off, the speed reached is kept for
  // `SlowDown` to start from.
  if (mayRun()) MoveAlongPath->speed = Speed;
}

Routine BoatController::SlowDown() {
  while (MoveAlongPath->speed > 0 && !mayRun()) {
    // Never below 0, or a halted boat would creep astern.
    MoveAlongPath->speed = MoveTowards(MoveAlongPath->speed, 0, kDeceleration * Time::delta());
    co_await NextFrame();
  }
  // If the loop ended because the ride resumed, the player is aboard and the speed must be kept
  // for `SpeedUp`.
  if (!playerAboard()) StopBoat();
}

void BoatController::PlayMainSound(AudioClip* clip) {
  if (!MainAudioSource || !clip || !SoundManager::Instance) return;
  MainAudioSource->SetClip(clip);
  SoundManager::Instance->PlaySoundEffect(MainAudioSource, 1, false, false);
}

void BoatController::SwitchEngineLoop(bool on) {
  if (!LoopAudioSource || !SFX_LoopMovement) return;
  // Set only when starting, so a fade-out keeps the clip it is playing.
  if (on) LoopAudioSource->SetClip(SFX_LoopMovement);
  if (fadeLoopAudio) {
    // A fader is preferred; without one the loop is started and stopped through the sound manager.
    fadeLoopAudio->StartFade(on, kEngineFadeTime, on ? 1 : 0, on ? 0 : 1, false, true);
  } else if (SoundManager* sounds = SoundManager::Instance) {
    on ? sounds->PlaySoundEffect(LoopAudioSource, 1, false, true)
       : sounds->StopSoundEffect(LoopAudioSource);
  }
}

}  // namespace lodestone
