/*
 * Starts, delays and stops sound effects on sources that the callers own. The ways of starting,
 * other than a one-shot, first go through SetUpEffect, which scales the volume and sets room
 * effects and looping, and then hand over to the source. The manager keeps no record of the
 * effects it starts.
 */
#include "engine/audio/audio.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"

namespace lodestone {
namespace {

void SetUpEffect(GvrAudioSource& source, float volume, bool bypassRoomEffects, bool loop) {
  // With the master at 0.9, a volume of 0.5 is stored as 0.45. A later change of the master does
  // not reach it.
  source.SetVolume(SoundManager::MasterSoundEffectVolume * volume);
  source.bypassRoomEffects = bypassRoomEffects;
  source.SetLoop(loop);
}

}  // namespace

void SoundManager::PlaySoundEffect(GvrAudioSource* audioSrc, float volume, bool byPassRoomEffects,
                                   bool shouldLoop) {
  if (!audioSrc) return;
  SetUpEffect(*audioSrc, volume, byPassRoomEffects, shouldLoop);
  audioSrc->Play();
}

void SoundManager::PlayScheduled(GvrAudioSource* audioSrc, float volume, float time, bool loop) {
  if (!audioSrc) return;
  SetUpEffect(*audioSrc, volume, false, loop);
  // The source expects an absolute clock time: a delay of 1.5 asked for at 12 becomes 13.5.
  audioSrc->PlayScheduled(Audio::Get().clock() + time);
}

void SoundManager::PlaySoundEffectDelayed(float time, GvrAudioSource* audioSrc, float volume,
                                          bool byPassRoomEffects, bool shouldLoop) {
  StartRoutine(WaitToPlaySound(time, audioSrc, volume, byPassRoomEffects, shouldLoop));
}

// Holds a handle and not a pointer, because the source may be destroyed during the wait. Both
// calls below then receive null and do nothing.
Routine SoundManager::WaitToPlaySound(float time, Handle<GvrAudioSource> audioSrc, float volume,
                                      bool byPassRoomEffects, bool shouldLoop) {
  co_await Seconds(time);
  StopSoundEffect(audioSrc);
  PlaySoundEffect(audioSrc, volume, byPassRoomEffects, shouldLoop);
}

void SoundManager::PlayOneShotSoundEffect(GvrAudioSource* audioSrc, AudioClip* clip) {
  if (audioSrc) audioSrc->PlayOneShot(clip);
}

void SoundManager::StopSoundEffect(GvrAudioSource* audioSrc) {
  if (!audioSrc) return;
  audioSrc->Stop();
  audioSrc->SetLoop(false);
}

void SoundManager::AssignGVRAudioSource(GvrAudioSource* audioSrc, AudioClip* clip) {
  if (!audioSrc) return;
  audioSrc->Stop();
  audioSrc->SetClip(clip);
}

// Waits a frame before it sets the minimum distance, so it overrides a value set in the meantime.
Routine SoundManager::HackFix(Handle<GvrAudioSource> aSrc) {
  co_await NextFrame();
  if (aSrc) aSrc->SetMinDistance(originalMinDistance);
}

void SoundManager::PlayClip(GvrAudioSource* audioSrc, AudioClip* clip, float volume,
                            bool shouldLoop) {
  // A null clip has to be caught here, since assigning it would stop the source and empty it.
  if (!Instance || !clip) return;
  Instance->AssignGVRAudioSource(audioSrc, clip);
  Instance->PlaySoundEffect(audioSrc, volume, false, shouldLoop);
}

void SoundManager::StopClip(GvrAudioSource* audioSrc) {
  if (Instance) Instance->StopSoundEffect(audioSrc);
}

}  // namespace lodestone
