#pragma once

#include <map>
#include <optional>
#include <span>
#include <tuple>
#include <unordered_map>

#include "engine/render/batcher.h"
#include "engine/render/gl_objects.h"
#include "engine/render/material.h"

namespace lodestone {

/// Draws batches with OpenGL, and keeps the graphics card's copies of shaders and textures.
class Gpu {
 public:
  Gpu();

  /// Prepares an eye texture of that size; it is not cleared.
  void BeginFrame(glm::ivec2 size, int samples);
  /// Directs drawing to a texture, or to the eye texture for null, and gives the size. It clears
  /// the depth, and the colour when one is given.
  glm::ivec2 BeginTarget(const RenderTexture* target, std::optional<Color> background);
  void Upload(const Mesh& mesh) { stream_.Upload(mesh); }
  /// Draws batches of the mesh uploaded last into a rectangle of the target.
  void Draw(std::span<const Batch> batches, const View& view, glm::ivec2 corner, glm::ivec2 size);
  /// Stretches the eye texture over the display.
  void EndFrame(glm::ivec2 displaySize);
  std::unique_ptr<Texture> ReadDisplay(glm::ivec2 displaySize) const;

  int drawCalls() const { return drawCalls_; }

 private:
  struct CachedTexture {
    explicit CachedTexture(const Texture& texture)
        : source(const_cast<Texture&>(texture)), copy(texture) {}

    Handle<Texture> source;
    GlTexture copy;
    std::optional<GlFramebuffer> framebuffer;
  };

  CachedTexture& Cached(const Texture& texture);
  const GlProgram& ProgramFor(const Material& material, const Shader::Pass& pass);
  void SetProperties(const GlProgram& program, const Batch& batch);
  const Texture& TextureFor(const Batch& batch, const ShaderProperty& property) const;

  int maxSamples_ = 1;
  GlMeshStream stream_;
  std::optional<GlFramebuffer> eye_;
  std::optional<GlFramebuffer> resolved_;  // The eye texture with its samples averaged.
  const RenderTexture* target_ = nullptr;
  const Texture white_{1, 1, Pixel::From(Color::White())};
  const PropertyId mainTexture_ = "_MainTex";
  // Shaders last until shutdown; textures come and go.
  std::map<std::pair<const Shader::Pass*, uint32_t>, GlProgram> programs_;
  std::unordered_map<const Texture*, CachedTexture> textures_;
  int drawCalls_ = 0;
};

}  // namespace lodestone
