/*
 * Measures how strong each frequency is in a run of samples. They are weighted by a window, padded
 * with zeros to a power of two, put through a recursive Fourier transform, and the lower half of
 * the result is scaled to amplitudes.
 */
#include "engine/audio/spectrum.h"

#include <algorithm>
#include <bit>
#include <complex>
#include <vector>

#include "engine/core/math.h"

namespace lodestone {
namespace {

using Complex = std::complex<float>;

/// At `t` from 0 to 1.
float Weight(SpectrumWindow window, float t) {
  const float turn = 2 * kPi * t;
  switch (window) {
    case SpectrumWindow::kTriangle:
      return 1 - std::abs(2 * t - 1);
    case SpectrumWindow::kHamming:
      return 0.54f - 0.46f * std::cos(turn);
    case SpectrumWindow::kHann:
      return 0.5f - 0.5f * std::cos(turn);
    case SpectrumWindow::kBlackman:
      return 0.42f - 0.5f * std::cos(turn) + 0.08f * std::cos(2 * turn);
    case SpectrumWindow::kRectangular:
      break;
  }
  return 1;
}

/// The Fourier transform of every `stride`th value of `in`. The size of `out` is a power of two.
void Transform(const float* in, size_t stride, std::span<Complex> out) {
  const size_t half = out.size() / 2;
  if (half == 0) {
    out[0] = *in;
    return;
  }
  // Even-numbered values go to the first half and odd ones to the second; doubling the stride
  // picks them out without copying.
  Transform(in, 2 * stride, out.first(half));
  Transform(in + stride, 2 * stride, out.last(half));
  for (size_t i = 0; i < half; ++i) {
    const Complex odd = out[half + i] * std::polar(1.0f, -kPi * i / half);
    // Must come before the next line, which overwrites `out[i]`.
    out[half + i] = out[i] - odd;
    out[i] += odd;
  }
}

}  // namespace

void ComputeSpectrum(std::span<const float> samples, SpectrumWindow window,
                     std::span<float> magnitudes) {
  // 1000 samples get 24 zeros to make 1024; no samples still make one bin.
  std::vector<float> weighted(std::bit_ceil(samples.size()));
  float totalWeight = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const float weight = Weight(window, (i + 0.5f) / samples.size());
    weighted[i] = samples[i] * weight;
    totalWeight += weight;
  }
  std::vector<Complex> bins(weighted.size());
  Transform(weighted.data(), 1, bins);
  for (size_t i = 0; i < magnitudes.size(); ++i) {
    // With 1024 bins, 512 magnitudes take one bin each, and 256 take every second one.
    const size_t bin = i * (bins.size() / 2) / magnitudes.size();
    // Half of a sine's strength lies in the mirrored bins, hence the 2; dividing by the total
    // weight undoes the window's damping.
    magnitudes[i] = DivideOr(2 * std::abs(bins[bin]), totalWeight, 0);
  }
}

}  // namespace lodestone
