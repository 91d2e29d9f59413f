#pragma once

#include "engine/render/material.h"

namespace lodestone {

/// Gives `material` the shader of `lender`, keeping its picture as the main texture.
inline void BorrowShader(Material& material, const Material& lender) {
  Texture* picture = material.mainTexture();
  if (!picture) picture = material.GetTexture("_Diffuse");
  material.SetShader(lender.shader());
  if (picture) material.SetMainTexture(picture);
}

}  // namespace lodestone
