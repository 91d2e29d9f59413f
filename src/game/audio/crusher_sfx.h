#pragma once

#include "engine/core/component.h"

namespace lodestone {

class AudioClip;
class CrusherVFX;
class GvrAudioSource;

/// What the sounds of both kinds of crusher share. Animation events call the operations, which play
/// on the object's spatial source without the master effect volume.
class CrusherSounds : public Component {
 public:
  void PlayFirstPumpClip() { PlayOneShot(PumpTease1Clip, kQuietVolume); }
  void PlaySecondPumpClip() { PlayOneShot(PumpTease2Clip, kQuietVolume); }

  Handle<AudioClip> SlamClip;
  Handle<AudioClip> PumpTease1Clip;
  Handle<AudioClip> PumpTease2Clip;
  float Volume = 1;

 protected:
  static constexpr float kQuietVolume = 0.3f;

  template <class T>
  static void DescribeBase(Type<T>& type);

  void Start() override;
  void PlayOneShot(const Handle<AudioClip>& clip, float volume);

  Handle<GvrAudioSource> myAudioSrc;
};

class CrusherSFX final : public CrusherSounds {
 public:
  static void Describe(Type<CrusherSFX>& type);

  void PlayRetractClip() { PlayOneShot(RetractClip, kQuietVolume); }
  void PlaySlideClip() { PlayOneShot(SlideClip, kSlideVolume); }
  /// Also raises the dust. Nothing unless `PlaySlamClip` is set.
  void PlaySlamSound();

  Handle<AudioClip> RetractClip;
  Handle<AudioClip> SlideClip;
  bool PlaySlamClip = false;

 private:
  static constexpr float kSlideVolume = 0.5f;

  void Start() override;

  Handle<CrusherVFX> crusherFX;
};

class LargeCrusherSFX final : public CrusherSounds {
 public:
  static void Describe(Type<LargeCrusherSFX>& type);

  void PlayRetractSlideLoop();
  void StopRetractSlideLoop();
  void PlaySlamSound() { PlayOneShot(SlamClip, Volume); }
  void PlayLoopStart() { PlayOneShot(LoopStartClip, Volume); }
  void PlayLoopEnd() { PlayOneShot(LoopEndClip, Volume); }

  Handle<AudioClip> RetractSlideLoopClip;
  Handle<AudioClip> LoopStartClip;
  Handle<AudioClip> LoopEndClip;
};

}  // namespace lodestone
