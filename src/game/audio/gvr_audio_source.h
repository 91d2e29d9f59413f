#pragma once

#include <span>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace lodestone {

/// The positional sound of an object. It drives a hidden `AudioSource` through a spatializer, and
/// takes turns with the other sources at testing for occlusion.
///
///   - GvrAudioSource: {playOnAwake: false, volume: 0.8, minDistance: 3, maxDistance: 60}
///
/// Content may write a setting under its short name (`volume`) or its stored one (`sourceVolume`).
class GvrAudioSource final : public Component {
 public:
  static constexpr int occlusionCheckInterval = 30;

  static void Describe(Type<GvrAudioSource>& type);
  /// Moves the occlusion cycle on; the game controller calls it once a frame.
  static void StaticUpdate();

  void Play();
  void PlayDelayed(float delay);
  void PlayOneShot(AudioClip* clip, float volume);
  void PlayOneShot(AudioClip* clip) { PlayOneShot(clip, 1); }
  /// Times are on `Audio::clock()`.
  void PlayScheduled(double time);
  void SetScheduledStartTime(double time);
  void SetScheduledEndTime(double time);
  void Stop();
  void Pause();
  void UnPause();
  void OnApplicationPause(bool paused) { paused ? Pause() : UnPause(); }
  void GetOutputData(std::span<float> samples, int channel) const;
  void GetSpectrumData(std::span<float> samples, int channel, SpectrumWindow window) const;

  bool isPlaying() const { return audioSource && audioSource->isPlaying(); }
  float time() const { return audioSource ? audioSource->time() : 0; }
  void SetTime(float seconds);
  int timeSamples() const { return audioSource ? audioSource->timeSamples() : 0; }
  void SetTimeSamples(int frame);

  float gainDb() const { return gainDbOriginal; }
  void SetGainDb(float decibels);
  float gainAmplitude() const { return amplitudeFromGainDb; }
  AudioClip* clip() const { return sourceClip; }
  void SetClip(AudioClip* clip);
  bool loop() const { return sourceLoop; }
  void SetLoop(bool loop) { Store(sourceLoop, loop); }
  bool mute() const { return sourceMute; }
  void SetMute(bool mute) { Store(sourceMute, mute); }
  float pitch() const { return sourcePitch; }
  void SetPitch(float pitch) { Store(sourcePitch, pitch); }
  int priority() const { return sourcePriority; }
  void SetPriority(int priority) { Store(sourcePriority, priority); }
  float spatialBlend() const { return sourceSpatialBlend; }
  void SetSpatialBlend(float blend) { Store(sourceSpatialBlend, blend); }
  float dopplerLevel() const { return sourceDopplerLevel; }
  void SetDopplerLevel(float level) { Store(sourceDopplerLevel, level); }
  float spread() const { return sourceSpread; }
  void SetSpread(float degrees) { Store(sourceSpread, degrees); }
  float volume() const { return sourceVolume; }
  void SetVolume(float volume) { Store(sourceVolume, volume); }
  Rolloff rolloffMode() const { return sourceRolloffMode; }
  void SetRolloffMode(Rolloff mode) { Store(sourceRolloffMode, mode); }
  float maxDistance() const { return sourceMaxDistance; }
  /// Kept above the minimum distance.
  void SetMaxDistance(float distance);
  float minDistance() const { return sourceMinDistance; }
  void SetMinDistance(float distance);

  /// A new object "ExplodingObject_OneShotAudio" at this one's position, whose source sounds like
  /// this one: for a sound that has to outlive its maker. The caller plays it and destroys it.
  GvrAudioSource& SpawnOneShotCopy() const;

  /// The hidden source; null until this one wakes.
  AudioSource* engineSource() const { return audioSource; }

  bool bypassRoomEffects = false;
  float directivityAlpha = 0;
  float directivitySharpness = 1;
  float listenerDirectivityAlpha = 0;
  float listenerDirectivitySharpness = 1;
  bool occlusionEnabled = false;
  bool playOnAwake = true;
  bool hrtfEnabled = true;

 private:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  template <class T>
  void Store(T& setting, T value) {
    setting = value;
    PushSettings();
  }
  void PushSettings();
  bool InitializeSource();
  void ShutdownSource();
  void UpdateSpatializer() const;
  /// Whether the hidden source may be started.
  bool BeginPlayback();

  float gainDbOriginal = 0;
  float amplitudeFromGainDb = 1;
  int occlusionCheckFrame = 0;
  Handle<AudioClip> sourceClip;
  bool sourceLoop = false;
  bool sourceMute = false;
  float sourcePitch = 1;
  int sourcePriority = 128;
  float sourceSpatialBlend = 1;
  float sourceDopplerLevel = 1;
  float sourceSpread = 0;
  float sourceVolume = 1;
  Rolloff sourceRolloffMode = Rolloff::kLogarithmic;
  float sourceMaxDistance = 500;
  float sourceMinDistance = 1;
  Handle<AudioSource> audioSource;
  int id = -1;
  float currentOcclusion = 0;
  bool isPaused = false;
};

}  // namespace lodestone
