#pragma once

#include "engine/core/component.h"

namespace lodestone {

class AudioClip;
class AudioSource;
class SoundManager;

/// One of the sound manager's faders: it ramps the volume of one music source at a time.
class FadeMusic final : public Component {
 public:
  static void Describe(Type<FadeMusic>& type);

  /// Starts the source if it is not playing. A fade of 0 seconds ends on the next frame at its
  /// target, and one of fewer at its start. A fade-out ends by freeing the source.
  void FadeValue(AudioSource& source, float seconds, float currentVolume, float volumeToFadeTo,
                 bool isFadingIn);
  /// Replaces the running fade with one that covers `distance` at the same rate. If that rate is 0,
  /// it takes `fallbackSeconds`.
  void Retarget(AudioSource& source, float distance, float fallbackSeconds, float volumeToFadeTo,
                bool isFadingIn);

  float GetFadeToValue() const { return fadeToValue; }
  bool busy() const { return isFadingValue; }
  bool fadingIn() const { return fadeIn; }
  /// What the source held when the fade started; null while idle.
  const AudioClip* clip() const;

 private:
  void Start() override;
  void Update() override;

  float fadeDuration = 0;
  float fadeToValue = 0;
  float currentFadeValue = 0;
  float time = 0;  // Counts up in a fade-in, and down in a fade-out.
  bool isFadingValue = false;
  bool fadeIn = false;
  float volumeChangePerSecond = 0;
  Handle<AudioSource> musicSrc;
  Handle<AudioClip> MyAudioClip;
  Handle<SoundManager> soundMgr;
};

}  // namespace lodestone
