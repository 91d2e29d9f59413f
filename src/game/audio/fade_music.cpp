/*
 * Moves a source's volume between two levels, a step each frame. FadeValue records both ends and
 * sets the clock, Update interpolates until the time runs out, and Retarget feeds FadeValue a
 * duration worked out from the previous fade's rate. The clip handle is held only while a fade
 * runs, which lets the sound manager find a fader by its clip.
 */
#include "game/audio/fade_music.h"

#include "engine/audio/audio_source.h"
#include "game/audio/sound_manager.h"

namespace lodestone {
namespace {

constexpr float kShortestFade = 0.001f;

float NonZero(float seconds) { return seconds == 0 ? kShortestFade : seconds; }

}  // namespace

LODESTONE_REGISTER(FadeMusic);

void FadeMusic::Describe(Type<FadeMusic>& type) {
  type.Method("FadeValue", &FadeMusic::FadeValue);
  type.Method("GetFadeToValue", &FadeMusic::GetFadeToValue);
}

const AudioClip* FadeMusic::clip() const { return MyAudioClip; }

void FadeMusic::Start() { soundMgr = GetComponent<SoundManager>(); }

void FadeMusic::FadeValue(AudioSource& source, float seconds, float currentVolume,
                          float volumeToFadeTo, bool isFadingIn) {
  isFadingValue = true;
  fadeToValue = volumeToFadeTo;
  fadeDuration = seconds;
  currentFadeValue = currentVolume;
  musicSrc = source;
  MyAudioClip = source.clip();
  if (!source.isPlaying()) source.Play();
  fadeIn = isFadingIn;
  // Going from 0 to 0.8 in 2 seconds gives 0.8 / 2.001, about 0.4 a second.
  volumeChangePerSecond =
      DivideOr(std::abs(volumeToFadeTo - currentVolume), NonZero(seconds) + kShortestFade, 0);
  time = fadeIn ? 0 : fadeDuration;
}

void FadeMusic::Retarget(AudioSource& source, float distance, float fallbackSeconds,
                         float volumeToFadeTo, bool isFadingIn) {
  // A rate of 0 makes this infinite or NaN, and the finite check then picks the fallback.
  const float seconds = distance / volumeChangePerSecond;
  FadeValue(source, IsFinite(seconds) ? seconds : NonZero(fallbackSeconds), source.volume,
            volumeToFadeTo, isFadingIn);
}

void FadeMusic::Update() {
  if (!isFadingValue) return;
  // If the source was destroyed in mid-fade, only the reset below runs, which frees the fader.
  if (musicSrc) {
    time += fadeIn ? Time::delta() : -Time::delta();
    musicSrc->volume = fadeIn
                           ? Lerp(currentFadeValue, fadeToValue, DivideOr(time, fadeDuration, 1))
                           : Lerp(fadeToValue, currentFadeValue, DivideOr(time, fadeDuration, 0));
    if (fadeIn ? time < fadeDuration : time > 0) return;
    if (!fadeIn && soundMgr) soundMgr->ClearAudioSource(*musicSrc);
  }
  time = 0;
  isFadingValue = false;
  musicSrc = nullptr;
  MyAudioClip = nullptr;
}

}  // namespace lodestone
