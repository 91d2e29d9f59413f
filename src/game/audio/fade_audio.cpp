/*
 * Starts a clip and hands its source to a volume ramp that runs on as a routine. The two
 * components differ in how playback begins: one drives the source directly, the other goes through
 * the sound manager. Both do nothing without a source and a clip.
 */
#include "game/audio/fade_audio.h"

#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"
#include "game/audio/volume_ramp.h"

namespace lodestone {

LODESTONE_REGISTER(FadeAudioSource);
LODESTONE_REGISTER(FadeGvrAudio);

void FadeAudioSource::Describe(Type<FadeAudioSource>& type) {
  type.Field("debug", &FadeAudioSource::debug);
  type.Field("audioSrc", &FadeAudioSource::audioSrc);
  type.Method("StartFade", &FadeAudioSource::StartFade);
}

void FadeAudioSource::Awake() {
  if (!audioSrc) audioSrc = GetComponent<AudioSource>();
}

void FadeAudioSource::StartFade(bool fadeIn, float fadeTime, float fadeToVolume,
                                float initialVolume, bool bypassRoomEffects, bool shouldLoop,
                                AudioSource* srcToPlay) {
  // The replacement lasts: later calls without a source use it too, even if this one returns below
  // for want of a clip.
  if (srcToPlay) audioSrc = srcToPlay;
  if (!audioSrc || !audioSrc->clip()) return;
  if (fadeIn) audioSrc->volume = initialVolume;
  audioSrc->loop = shouldLoop;
  audioSrc->bypassEffects = bypassRoomEffects;
  audioSrc->Play();
  audioSrc->SetTime(0);
  // The volume is read after the assignment above: a fade-in with `initialVolume` 0.2 ramps from
  // 0.2, while a fade-out on a source at 0.6 ignores it and ramps from 0.6.
  StartRoutine(RampVolume(audioSrc, audioSrc->volume, fadeToVolume, fadeTime));
}

void FadeGvrAudio::Describe(Type<FadeGvrAudio>& type) {
  type.Field("debug", &FadeGvrAudio::debug);
  type.Field("audioSrc", &FadeGvrAudio::audioSrc);
  type.Method("StartFade", &FadeGvrAudio::StartFade);
}

void FadeGvrAudio::Awake() {
  if (!audioSrc) audioSrc = GetComponent<GvrAudioSource>();
}

void FadeGvrAudio::StartFade(bool fadeIn, float fadeTime, float fadeToVolume, float initialVolume,
                             bool bypassRoomEffects, bool shouldLoop) {
  if (!audioSrc || !audioSrc->clip()) return;
  // Read before playback starts, so that the manager and the ramp get the same starting value.
  const float startVolume = fadeIn ? initialVolume : audioSrc->volume();
  if (SoundManager* manager = SoundManager::Instance) {
    manager->PlaySoundEffect(audioSrc, startVolume, bypassRoomEffects, shouldLoop);
  }
  StartRoutine(RampVolume(audioSrc, startVolume, fadeToVolume, fadeTime));
}

}  // namespace lodestone
