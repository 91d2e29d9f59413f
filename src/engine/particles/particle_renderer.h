#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace lodestone {

class ParticleSystem;

/// Draws the particles of the system on its object as quads that face the camera. Without a
/// material they are soft, additive glows; materials/dust.yaml makes them smoke.
class ParticleRenderer final : public Renderer {
 public:
  static void Describe(Type<ParticleRenderer>& type);

  Bounds bounds() const override;

  /// How many times longer than wide a particle is, along the way that it moves.
  float lengthScale = 1;

 private:
  void Awake() override;
  void Draw(DrawList& list) override;

  Handle<ParticleSystem> system_;
  Handle<Material> glow_;
  Mesh mesh_;
};

}  // namespace lodestone
