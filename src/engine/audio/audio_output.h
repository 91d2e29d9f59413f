#pragma once

#include <memory>
#include <span>

#include "engine/core/math.h"

namespace lodestone {

class AudioClip;
struct Reverb;

/// One clip as the listener hears it just now.
struct Voice {
  uint64_t serial = 0;  ///< The same for as long as the clip runs on without a jump.
  AudioClip* clip = nullptr;
  double time = 0;
  bool loop = false;
  int priority = 0;

  float gain = 1;
  float pitch = 1;
  float treble = 1;
  float reverbSend = 0;
  bool positional = false;
  Vec3 direction = kForward;  ///< A unit vector in the listener's space.
  float width = 0;            ///< From 0, a point, to 1, all round.
};

/// Makes voices audible through OpenAL Soft. It is told only what should sound now, and works out
/// for itself what to start and stop. One exists at a time.
class AudioOutput {
 public:
  static constexpr size_t kMaxVoices = 48;

  /// Null when there is no sound card.
  static std::unique_ptr<AudioOutput> OpenSoundCard();
  /// Mixes only when `Render` is called. Null when the library cannot.
  static std::unique_ptr<AudioOutput> OpenLoopback(int sampleRate);
  virtual ~AudioOutput() = default;

  /// Takes at most `kMaxVoices`. `seconds` have passed since the last call.
  virtual void Update(std::span<const Voice> voices, const Reverb* room, float seconds) = 0;
  /// Fills interleaved left and right samples.
  virtual void Render(std::span<float> samples) = 0;
};

}  // namespace lodestone
