/*
 * Plays crusher sounds on the audio source of the same object, in answer to methods registered by
 * name. The base class finds the source and guards one-shots; the small crusher adds particles to
 * its slam, and the large one a loop that is started and stopped by separate calls.
 */
#include "game/audio/crusher_sfx.h"

#include "engine/audio/audio_clip.h"
#include "game/audio/gvr_audio_source.h"
#include "game/world/crushers/crusher_vfx.h"

namespace lodestone {

LODESTONE_REGISTER(CrusherSFX);
LODESTONE_REGISTER(LargeCrusherSFX);

// `T` is the concrete crusher, because `PlaySlamSound` is declared only there.
template <class T>
void CrusherSounds::DescribeBase(Type<T>& type) {
  type.Field("SlamClip", &T::SlamClip);
  type.Field("PumpTease1Clip", &T::PumpTease1Clip);
  type.Field("PumpTease2Clip", &T::PumpTease2Clip);
  type.Field("Volume", &T::Volume);
  type.Method("PlaySlamSound", &T::PlaySlamSound);
  type.Method("PlayFirstPumpClip", &T::PlayFirstPumpClip);
  type.Method("PlaySecondPumpClip", &T::PlaySecondPumpClip);
}

void CrusherSounds::Start() { myAudioSrc = GetComponent<GvrAudioSource>(); }

void CrusherSounds::PlayOneShot(const Handle<AudioClip>& clip, float volume) {
  // Missing sources and clips are tolerated here, so callers pass their clips unchecked.
  if (myAudioSrc && clip) myAudioSrc->PlayOneShot(clip, volume);
}

void CrusherSFX::Describe(Type<CrusherSFX>& type) {
  DescribeBase(type);
  type.Field("RetractClip", &CrusherSFX::RetractClip);
  type.Field("SlideClip", &CrusherSFX::SlideClip);
  type.Field("PlaySlamClip", &CrusherSFX::PlaySlamClip);
  type.Method("PlayRetractClip", &CrusherSFX::PlayRetractClip);
  type.Method("PlaySlideClip", &CrusherSFX::PlaySlideClip);
}

void CrusherSFX::Start() {
  // This override replaces the base version, so without the call `myAudioSrc` would stay null and
  // every sound would be skipped.
  CrusherSounds::Start();
  crusherFX = GetComponent<CrusherVFX>();
}

void CrusherSFX::PlaySlamSound() {
  // The flag and the source gate the particles as well as the sound; a missing `SlamClip` silences
  // only the sound.
  if (!myAudioSrc || !PlaySlamClip) return;
  PlayOneShot(SlamClip, Volume);
  if (crusherFX) crusherFX->PlayParticleSystem();
}

void LargeCrusherSFX::Describe(Type<LargeCrusherSFX>& type) {
  DescribeBase(type);
  type.Field("RetractSlideLoopClip", &LargeCrusherSFX::RetractSlideLoopClip);
  type.Field("LoopStartClip", &LargeCrusherSFX::LoopStartClip);
  type.Field("LoopEndClip", &LargeCrusherSFX::LoopEndClip);
  type.Method("PlayRetractSlideLoop", &LargeCrusherSFX::PlayRetractSlideLoop);
  type.Method("StopRetractSlideLoop", &LargeCrusherSFX::StopRetractSlideLoop);
  type.Method("PlayLoopStart", &LargeCrusherSFX::PlayLoopStart);
  type.Method("PlayLoopEnd", &LargeCrusherSFX::PlayLoopEnd);
}

void LargeCrusherSFX::PlayRetractSlideLoop() {
  if (!myAudioSrc) return;
  // The loop occupies the source's own clip rather than a one-shot, so `StopRetractSlideLoop` can
  // end it.
  myAudioSrc->SetClip(RetractSlideLoopClip);
  myAudioSrc->SetLoop(true);
  myAudioSrc->Play();
}

void LargeCrusherSFX::StopRetractSlideLoop() {
  if (!myAudioSrc) return;
  myAudioSrc->Stop();
  myAudioSrc->SetLoop(false);
}

}  // namespace lodestone
