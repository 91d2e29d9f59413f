#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace lodestone {

class AudioClip;
class AudioSource;
class FadeMusic;
class GvrAudioSource;

/// The persistent manager of sound. Music plays on the plain sources of its own object, one clip to
/// a source; effects play on the spatial source of whatever makes them. Every operation does
/// nothing when its clip or source is missing. Content reaches the overloads that take a name or a
/// source under their own names, told apart by what is given, and also as `FadeInByName`,
/// `FadeInSource` and so on.
class SoundManager final : public Component {
 public:
  static constexpr size_t kBankSize = 8;
  static constexpr float kDefaultMusicVolume = 0.7f;
  static constexpr float kDefaultEffectVolume = 0.9f;

  static inline Handle<SoundManager> Instance;
  static inline float MasterMusicVolume = kDefaultMusicVolume;
  static inline float MasterSoundEffectVolume = kDefaultEffectVolume;

  static void Describe(Type<SoundManager>& type);

  // Effects. The master effect volume is applied once, as an effect starts.
  void PlaySoundEffect(GvrAudioSource* audioSrc, float volume, bool byPassRoomEffects,
                       bool shouldLoop);
  /// Starts `time` seconds from now on the audio clock.
  void PlayScheduled(GvrAudioSource* audioSrc, float volume, float time, bool loop);
  /// Leaves the source alone for `time` seconds, then restarts it.
  void PlaySoundEffectDelayed(float time, GvrAudioSource* audioSrc, float volume,
                              bool byPassRoomEffects, bool shouldLoop);
  /// Over whatever the source plays, at the volume it has.
  void PlayOneShotSoundEffect(GvrAudioSource* audioSrc, AudioClip* clip);
  /// Also switches looping off.
  void StopSoundEffect(GvrAudioSource* audioSrc);
  /// Stops the source and gives it the clip.
  void AssignGVRAudioSource(GvrAudioSource* audioSrc, AudioClip* clip);
  Routine HackFix(Handle<GvrAudioSource> aSrc);

  /// Assigns and plays, with room effects. Nothing without a manager, a source or a clip.
  static void PlayClip(GvrAudioSource* audioSrc, AudioClip* clip, float volume = 1,
                       bool shouldLoop = false);
  /// `StopSoundEffect`, or nothing without a manager.
  static void StopClip(GvrAudioSource* audioSrc);

  // Music. Several scripts can share a piece: it fades out when the last request is withdrawn.
  void PlayMusic(AudioClip* clip, float volume, bool loop, bool playOnAwake);
  /// Gives the clip a source without playing it.
  void AssignAudioSource(AudioClip* clip, float volume, bool loop, bool playOnAwake);
  void StopMusic(AudioClip* audioClip);
  /// Leaves the request count for the next clip on that source.
  void StopMusic(std::string_view audioClipName);
  void PauseMusic(AudioClip* clip);
  void UnPauseMusic(AudioClip* clip);
  void PauseAllMusic();
  void UnpauseAllMusic();
  void ResetAllMusic();
  void SetPlayRequestCount(int newCountValue, AudioClip* clip);

  // A fade-out always ends by freeing the source, whatever its target.
  /// By clip: these count requests, reverse a running fade and scale by the master volume.
  void FadeIn(AudioClip* audioClip, float seconds, float fadeToVal);
  void FadeOut(AudioClip* audioClip, float seconds, float fadeToVal);
  /// By name: these always take a free fader. Only the fade-in scales by the master volume.
  void FadeIn(std::string_view audioClipName, float seconds, float fadeToVal);
  void FadeOut(std::string_view audioClipName, float seconds, float fadeToVal);
  /// By source: these retarget a running fade, and take absolute volumes.
  void FadeIn(AudioSource* fadeInSrc, float seconds, float fadeToVal);
  void FadeOut(AudioSource* fadeOutSrc, float seconds, float fadeToVal);

  /// These change the master volume and ramp what plays to match. They stop nothing.
  void FadeInAllMusic(float seconds, float fadeToMusicVolume);
  void FadeOutAllMusic(float seconds, float fadeToMusicVolume);
  void AdjustToMasterMusicVolume(float newVolume, float time);
  /// For music started from now on.
  void SetGlobalMusicVolume(float volume);

  /// The bank source that holds the clip, or null.
  AudioSource* FindAudioSource(const AudioClip* clip) const;
  AudioSource* FindAudioSource(std::string_view clipName) const;
  int GetPlayRequestCount(const AudioSource& source) const;
  /// Stops a bank source and frees it; its request count stays.
  void ClearAudioSource(AudioSource& source);

 private:
  void Awake() override;

  Routine WaitToPlaySound(float time, Handle<GvrAudioSource> audioSrc, float volume,
                          bool byPassRoomEffects, bool shouldLoop);
  Routine StopMusicClip(Handle<AudioClip> clip);

  AudioSource* FindFreeAudioSrc() const;
  FadeMusic* FindExistingFadeMusic(const AudioClip* clip) const;
  FadeMusic* FindFreeFadeMusic() const;
  size_t IndexOf(const AudioSource& source) const;
  void AddToPlayRequestCount(const AudioSource& source);
  void SubtractPlayRequestCount(const AudioSource& source);
  void ClearPlayRequestCount(const AudioSource& source);
  void SetUpSource(AudioSource& source, AudioClip& clip, float volume, bool loop, bool playOnAwake);
  void StartFade(AudioSource& source, float seconds, float target, bool fadingIn);
  /// Notes the level, and gives it scaled by the master volume.
  float ScaleTarget(const AudioSource& source, float level);
  void RescaleAllMusic(float seconds, float newMasterVolume);

  std::vector<Handle<AudioSource>> AudioSrcBank;
  std::array<Handle<FadeMusic>, kBankSize> FadeMusicComps;
  std::array<int, kBankSize> PlayRequestCount{};
  /// Each source's last target as a share of the master volume: all there is to go by once the
  /// master volume is 0.
  std::array<float, kBankSize> unscaledLevels{};
  float originalMinDistance = 3;
};

}  // namespace lodestone
