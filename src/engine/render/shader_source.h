#pragma once

#include <cstdint>
#include <string>

#include "engine/render/shader.h"

namespace lodestone {

/// The complete GLSL of a pass: the engine's preamble, the shader's uniforms and its own text.
struct ShaderSource {
  /// Bit i of `keywords` stands for the shader's keyword i.
  ShaderSource(const Shader& shader, const Shader::Pass& pass, uint32_t keywords);

  std::string vertex;
  std::string fragment;
};

}  // namespace lodestone
