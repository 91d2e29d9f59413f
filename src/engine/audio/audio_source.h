#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/spectrum.h"
#include "engine/core/component.h"

namespace lodestone {

class AudioMixer;

/// How a sound fades with distance. Content spells these `Logarithmic`, `Linear` and `Custom`.
enum class Rolloff {
  kLogarithmic,  ///< Halves with each doubling from the minimum distance; holds beyond the maximum.
  kLinear,       ///< Full at the minimum distance, silent at the maximum.
  kCustom,       ///< Flat: only a spatializer, if there is one, fades the sound.
};

/// Plays one clip, and any number of one-shots over it. Its state follows the game's clock, whether
/// or not anything is heard. Nothing plays while it is disabled or its object is inactive.
///
///   - AudioSource: {clip: sounds/ambience_wind.ogg, loop: true, volume: 0.4,
///                   mixer: mixers/GvrAudioMixer.yaml, group: Ambience}
class AudioSource final : public Component {
 public:
  /// One clip on its way.
  struct Playback {
    Handle<AudioClip> clip;
    double time = 0;
    float volume = 1;
    uint64_t serial = 0;  ///< Changes whenever the output has to start afresh.
  };

  static void Describe(Type<AudioSource>& type);
  static void DescribeRolloff(auto& type) {
    type.template Enum<Rolloff>({{"Logarithmic", Rolloff::kLogarithmic},
                                 {"Linear", Rolloff::kLinear},
                                 {"Custom", Rolloff::kCustom}});
  }

  AudioClip* clip() const { return main_.clip; }
  /// Another clip ends the one that plays; one-shots go on.
  void SetClip(AudioClip* clip);

  /// From the beginning, except that a paused clip resumes. Without a clip nothing plays.
  void Play();
  void PlayDelayed(float seconds);
  /// `time` is on `Audio::clock()`. The source counts as playing while it waits.
  void PlayScheduled(double time);
  void SetScheduledStartTime(double time);
  void SetScheduledEndTime(double time) { endsAt_ = time; }
  /// Plays `clip` once over whatever else plays, at `volumeScale` times `volume`.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1);
  /// These three take in the one-shots.
  void Stop();
  void Pause();
  void UnPause() { paused_ = false; }
  /// The clip or a one-shot is under way, and not paused.
  bool isPlaying() const { return !paused_ && busy(); }

  /// The place in the clip.
  float time() const { return static_cast<float>(main_.time); }
  void SetTime(float seconds);
  int timeSamples() const;
  void SetTimeSamples(int frame);

  /// The samples that this source has just played, at its volume, oldest first.
  void GetOutputData(std::span<float> samples, int channel) const;
  /// Their magnitudes from 0 Hz up to half of `Audio::kSampleRate`.
  void GetSpectrumData(std::span<float> magnitudes, int channel, SpectrumWindow window) const;

  /// The mixer group that the sound goes through; null for none.
  AudioMixerGroup* output() const { return output_; }
  void SetOutput(AudioMixerGroup* group);

  bool playOnAwake = true;  ///< Plays whenever it is enabled.
  bool loop = false;
  bool mute = false;
  float volume = 1;  ///< Heard as clamped to 0..1.
  /// The speed of playback. At 0 the sound holds, and below 0 it runs backwards, both in silence.
  float pitch = 1;
  int priority = 128;      ///< When voices run out, the lowest numbers keep theirs.
  float spatialBlend = 0;  ///< From 0, the same everywhere, to 1, at the object's position.
  float dopplerLevel = 1;
  float spread = 0;  ///< In degrees: 0 is a point, 180 and above surrounds the listener.
  Rolloff rolloffMode = Rolloff::kLogarithmic;
  float minDistance = 1;
  float maxDistance = 500;
  bool bypassEffects = false;      ///< No reverb and no filter of the mixer.
  bool bypassReverbZones = false;  ///< No reverb, unless a spatializer asks for it.
  float reverbZoneMix = 1;
  /// An id from `Audio::CreateSpatializer`, or -1.
  int spatializer = -1;

 private:
  friend class Audio;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { Stop(); }

  bool busy() const { return started_ || !oneShots_.empty(); }
  float speed() const { return IsFinite(pitch) ? pitch : 0; }
  bool canPlay() const { return enabled() && object().activeInHierarchy(); }
  /// Moves on by the `seconds` that end at `clock`.
  void Advance(double clock, float seconds);
  void EndClip();
  /// Calls `visit(playback, loops)` for each clip that sounds at `clock`.
  void ForEachSounding(double clock, auto visit) const {
    if (paused_) return;
    if (started_ && clock >= startsAt_ && main_.clip) visit(main_, loop);
    for (const Playback& shot : oneShots_) {
      if (shot.clip) visit(shot, false);
    }
  }

  Playback main_;
  std::vector<Playback> oneShots_;
  double startsAt_ = 0;
  double endsAt_ = kInfinity;
  bool started_ = false;
  bool paused_ = false;
  bool listed_ = false;      // In the service's list of busy sources.
  float lastDistance_ = -1;  // From the listener, for the Doppler shift.
  Handle<AudioMixer> mixer_;
  std::string groupName_ = "Master";
  Handle<AudioMixerGroup> output_;
};

}  // namespace lodestone
