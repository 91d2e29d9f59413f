#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/render/batcher.h"
#include "engine/render/graphics.h"
#include "engine/render/view.h"

namespace lodestone {

class Frustum;
class Gpu;
class Shader;

/// Makes a frame's picture: for each camera, it finds what is seen and how it is lit, and draws it.
class Painter {
 public:
  /// What is enabled.
  struct Stage {
    std::span<const Handle<Camera>> cameras;  ///< In the order of drawing.
    std::span<Renderer* const> renderers;
    std::span<Light* const> lights;
  };

  Painter();
  ~Painter();

  /// Gives the number of draw calls.
  int Paint(const Stage& stage, const RenderSettings& settings, glm::ivec2 displaySize);
  std::unique_ptr<Texture> ReadDisplay(glm::ivec2 displaySize) const;
  /// Empty when the shader compiles with all its keywords and with none.
  static std::string FindMistake(const Shader& shader);

 private:
  void PaintCamera(const Stage& stage, const Camera& camera, int eyes, bool overlay);
  void Collect(const Stage& stage, const Camera& camera, const Frustum& frustum, bool withSky);
  void ChoosePointLights(const Stage& stage, const Frustum& frustum, View& view);

  std::unique_ptr<Gpu> gpu_;
  Batcher batcher_;
  std::unique_ptr<Mesh> skyBox_ = Mesh::Builtin("cube");
  std::vector<std::pair<float, size_t>> nearestLights_;
};

}  // namespace lodestone
