#pragma once

#include <array>

#include "engine/core/math.h"
#include "engine/render/light.h"

namespace lodestone {

/// What shaders know of the eye and its surroundings.
struct View {
  Mat4 worldToClip{1};
  Vec3 eye;
  float time = 0;

  Vec3 towardsSun = kUp;
  Vec3 sunColor;
  Vec3 ambientSky;
  Vec3 ambientGround;
  Vec3 fogColor;
  float fogDensity = 0;
  /// w is one over the square of the range.
  std::array<Vec4, Light::kMaxPointLights> lightPositions;
  /// Black for the lights that are not in use.
  std::array<Vec3, Light::kMaxPointLights> lightColors;
};

}  // namespace lodestone
