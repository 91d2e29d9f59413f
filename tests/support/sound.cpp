/*
 * Makes test tones and measures how loud the mixer's output is. ToneFile builds a whole WAV file
 * in memory, and Listen compares two takes from the audio capture.
 */
#include "support/sound.h"

#include "engine/audio/audio.h"

namespace lodestone {

std::string ToneFile(float seconds, float hertz) {
  const int frames = static_cast<int>(seconds * Audio::kSampleRate);
  std::string file;
  const auto put = [&](int value, int bytes) {
    // WAV numbers are little-endian, so the lowest byte goes first, whatever the machine's own
    // order.
    for (int i = 0; i < bytes; ++i) file += static_cast<char>(value >> (8 * i));
  };
  file += "RIFF";
  // RIFF counts the bytes after this field: 36 of header and 2 for each frame, so 100 frames give
  // 236.
  put(36 + 2 * frames, 4);
  file += "WAVEfmt ";
  // The chunk's size, plain samples, one channel, the rates, and two bytes to a frame.
  for (const auto& [value, bytes] : {std::pair(16, 4),
                                     {1, 2},
                                     {1, 2},
                                     {Audio::kSampleRate, 4},
                                     {2 * Audio::kSampleRate, 4},
                                     {2, 2},
                                     {16, 2}}) {
    put(value, bytes);
  }
  file += "data";
  put(2 * frames, 4);
  for (int i = 0; i < frames; ++i) {
    put(static_cast<int>(INT16_MAX / 2.0 * std::sin(2.0 * kPi * hertz * i / Audio::kSampleRate)),
        2);
  }
  return file;
}

Loudness Listen(const std::function<void()>& run) {
  // Discards what was captured earlier, so that only the sound of `run` is measured.
  Audio::Get().TakeCapture();
  run();
  const std::vector<float> samples = Audio::Get().TakeCapture();
  double power[2] = {};
  // Samples alternate between left and right, so even indices are left.
  for (size_t i = 0; i < samples.size(); ++i) power[i % 2] += samples[i] * samples[i];
  const auto level = [&](double sum) {
    // A channel has half of the samples, hence the factor 2 in its mean.
    return static_cast<float>(std::sqrt(2 * sum / samples.size()));
  };
  return {level(power[0]), level(power[1])};
}

}  // namespace lodestone
