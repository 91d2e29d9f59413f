#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/service.h"

namespace lodestone {

class AudioListener;
class AudioOutput;
class AudioRoom;
class AudioSource;
class Object;
struct Voice;

inline float DecibelsToAmplitude(float decibels) { return std::pow(10.0f, 0.05f * decibels); }

/// How strongly something sends or hears along its forward axis.
struct Directivity {
  float alpha = 0;  ///< 0 is the same all round, 0.5 a cardioid, 1 a figure of eight.
  float sharpness = 1;

  /// Towards a unit `direction` in its own space.
  float Gain(Vec3 direction) const {
    return std::pow(std::abs(1 - alpha + alpha * direction.z), sharpness);
  }
};

/// What spatialising adds to a plain source.
struct Spatializer {
  /// Without head-related filtering a sound is only placed between left and right.
  bool hrtf = true;
  float gain = 1;
  float minDistance = 1;
  bool bypassRoomEffects = false;
  Directivity source;
  Directivity listener;
  float occlusion = 0;  ///< From 0, in the open, to 1, behind a wall.
};

/// Keeps every source's time and, when someone listens, hands what sounds to the output. Without a
/// sound card or a capture nothing is decoded or mixed.
class Audio final : public Service {
 public:
  static constexpr int kSampleRate = 44100;

  static Audio& Get() { return GetService<Audio>(); }
  Audio();
  ~Audio() override;

  /// The audio clock, in seconds. It runs with the game's frames.
  double clock() const { return clock_; }

  /// An id for `AudioSource::spatializer`.
  int CreateSpatializer(bool hrtf);
  void DestroySpatializer(int id);
  /// Null for an id that is not in use.
  Spatializer* FindSpatializer(int id);

  /// Casts one ray from the listener: 1 when something other than `source` is in the way, else 0.
  float ComputeOcclusion(const Object& source);
  int64_t occlusionRayCount() const { return occlusionRays_; }

  /// From the next frame on, mixes into memory in step with the clock, in place of a sound card.
  void StartCapture();
  /// The interleaved left and right samples mixed since the last call.
  std::vector<float> TakeCapture();

 private:
  friend class AudioListener;
  friend class AudioRoom;
  friend class AudioSource;

  void BeginFrame() override;
  /// Takes a source that has something to play, and gives a serial number for that playback.
  uint64_t Enlist(AudioSource& source);
  void Mix(float seconds);
  /// How the listener hears `source`, apart from what depends on the clip.
  Voice Hear(AudioSource& source, float seconds);
  void Place(AudioSource& source, const Spatializer* spatial, float seconds, Voice& voice) const;

  double clock_ = 0;
  uint64_t lastSerial_ = 0;
  int64_t occlusionRays_ = 0;
  std::vector<Handle<AudioSource>> sources_;
  std::vector<Handle<AudioListener>> listeners_;
  std::vector<Handle<AudioRoom>> rooms_;
  std::vector<std::optional<Spatializer>> spatializers_;

  std::unique_ptr<AudioOutput> output_;
  std::vector<Voice> voices_;
  bool capturing_ = false;
  double framesOwed_ = 0;
  std::vector<float> capture_;
};

}  // namespace lodestone
