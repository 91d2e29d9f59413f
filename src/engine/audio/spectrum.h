#pragma once

#include <span>

namespace lodestone {

enum class SpectrumWindow { kRectangular, kTriangle, kHamming, kHann, kBlackman };

/// Fills `magnitudes` from 0 Hz up to half the sample rate. A full-scale sine reads about 1.
void ComputeSpectrum(std::span<const float> samples, SpectrumWindow window,
                     std::span<float> magnitudes);

}  // namespace lodestone
