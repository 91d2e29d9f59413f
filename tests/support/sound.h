#pragma once

#include <functional>
#include <string>

namespace lodestone {

/// The bytes of a mono WAV file that holds a sine at half of full scale.
std::string ToneFile(float seconds, float hertz = 441);

/// The root mean square of each channel of the mixed output.
struct Loudness {
  float left = 0;
  float right = 0;

  float both() const { return (left + right) / 2; }
};

/// What is mixed while `run` runs. `Audio::StartCapture` must have been called.
Loudness Listen(const std::function<void()>& run);

}  // namespace lodestone
