#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/content/asset.h"

namespace lodestone {

/// A mono or stereo sound from a WAV or Ogg file: `sounds/bell_low.wav`. Loading reads only the
/// header; the samples are decoded when something first hears them.
class AudioClip final : public Asset {
 public:
  static void Describe(Type<AudioClip>& type) { type.Folder("sounds"); }
  static std::unique_ptr<AudioClip> Decode(std::string_view bytes);

  /// In seconds; never 0.
  float length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
  int frames() const { return frames_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }

  /// `frames() * channels()` interleaved samples. The first call decodes. Safe on any thread.
  std::span<const int16_t> samples() const;

 private:
  int frames_ = 0;
  int channels_ = 1;
  int sampleRate_ = 1;
  mutable std::once_flag decoded_;
  mutable std::string file_;  // Until it is decoded.
  mutable std::vector<int16_t> samples_;
};

}  // namespace lodestone
