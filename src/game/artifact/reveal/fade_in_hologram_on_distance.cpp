/*
 * Turns a hologram into its real look as the player comes closer than ever before. `Update`
 * compares the distance with the closest so far, so stepping back changes nothing and progress is
 * kept. The first approach starts the sounds, and reaching `CompleteDistance` ends the tracking
 * for good. The event then goes out at once, or after `Dematerialize` has run its three seconds.
 */
#include "game/artifact/reveal/fade_in_hologram_on_distance.h"

#include "engine/fsm/state_machine.h"
#include "engine/render/renderer.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"
#include "game/player/player_controller.h"

namespace lodestone {

LODESTONE_REGISTER(FadeInHologramOnDistance);

void FadeInHologramOnDistance::Describe(Type<FadeInHologramOnDistance>& type) {
  type.Field("Complete", &FadeInHologramOnDistance::Complete);
  type.Field("DematerializeOnComplete", &FadeInHologramOnDistance::DematerializeOnComplete);
  type.Field("CompleteDistance", &FadeInHologramOnDistance::CompleteDistance);
  type.Field("MaxDistance", &FadeInHologramOnDistance::MaxDistance);
  type.Field("FSM", &FadeInHologramOnDistance::FSM);
  type.Field("FsmEvent", &FadeInHologramOnDistance::FsmEvent);
  type.Field("StartAudioSrc", &FadeInHologramOnDistance::StartAudioSrc);
  type.Field("LoopStopSrc", &FadeInHologramOnDistance::LoopStopSrc);
  type.Field("StartClip", &FadeInHologramOnDistance::StartClip);
  type.Field("StopClip", &FadeInHologramOnDistance::StopClip);
  type.Field("LoopClip", &FadeInHologramOnDistance::LoopClip);
}

void FadeInHologramOnDistance::Start() {
  if (PlayerController::Instance) playerTransform = PlayerController::Instance->object();
  if (auto* renderer = GetComponent<Renderer>()) hologramMaterial = renderer->material();
  // The distance is clamped to `MaxDistance` too, so a player at or beyond it never passes the
  // test in `Update`.
  closestDistance = MaxDistance;
  setDefaultHologramSettings();
  // The volumes are kept because `playSoundEffect` hands one to `PlayClip` at each start.
  if (StartAudioSrc) startSrcVolume = StartAudioSrc->volume();
  if (LoopStopSrc) loopSrcVolume = LoopStopSrc->volume();
}

void FadeInHologramOnDistance::setDefaultHologramSettings() {
  SetLook(holoToReal, 1);
  SetLook(materialize, 0);
}

void FadeInHologramOnDistance::Update() {
  if (Complete || !playerTransform) return;
  dist = Distance(object().position(), playerTransform->position());
  dist = Clamp(dist, CompleteDistance, MaxDistance);
  if (dist >= closestDistance) return;

  // `exchange` returns the old flag and sets it, so this block runs once.
  if (!std::exchange(playedStartSound, true)) {
    playSoundEffect(StartClip, StartAudioSrc, false);
    playSoundEffect(LoopClip, LoopStopSrc, true);
  }
  // With a `CompleteDistance` of 2 and a `MaxDistance` of 10, a player 6 away gives (6 - 2) / 10 =
  // 0.4.
  SetLook(holoToReal, Clamp01(DivideOr(dist - CompleteDistance, MaxDistance, 0)));
  closestDistance = dist;
  if (dist <= CompleteDistance) CompleteHologram();
}

void FadeInHologramOnDistance::CompleteHologram() {
  // Stops `Update` from the next frame on, so the completion cannot run twice.
  Complete = true;
  SetLook(holoToReal, 0);
  if (DematerializeOnComplete) {
    StartRoutine(Dematerialize());
  } else {
    sendFsmEvent();
  }
}

Routine FadeInHologramOnDistance::Dematerialize() {
  constexpr float kDuration = 3;
  constexpr float kGone = 2;
  // Plays on the loop's source, which ends the loop.
  playSoundEffect(StopClip, LoopStopSrc, false);
  for (float timer = 0; timer < kDuration;) {
    timer += Time::delta();
    // The value climbs evenly: after 1.5 of the 3 seconds it is 1.
    SetLook(materialize, Lerp(0, kGone, timer / kDuration));
    co_await NextFrame();
  }
  // Sent only now, so that the state machine does not react before the hologram has gone.
  sendFsmEvent();
}

void FadeInHologramOnDistance::sendFsmEvent() {
  if (FSM) FSM->SendEvent(FsmEvent);
}

void FadeInHologramOnDistance::playSoundEffect(AudioClip* clip, GvrAudioSource* source, bool loop) {
  SoundManager::StopClip(source);
  // The source decides the volume; if both fields name the same source, the start volume applies.
  SoundManager::PlayClip(source, clip, StartAudioSrc == source ? startSrcVolume : loopSrcVolume,
                         loop);
}

void FadeInHologramOnDistance::SetLook(std::string_view property, float value) {
  if (hologramMaterial) hologramMaterial->SetFloat(property, value);
}

}  // namespace lodestone
