/*
 * Turns batches into OpenGL draw calls and keeps compiled programs and texture copies between
 * frames. BeginFrame has to come first, since it makes the eye texture that BeginTarget binds for
 * a null target and that EndFrame puts on the display. In between, BeginTarget chooses where
 * Draw's output goes, and also which texture TextureFor must not hand out. Draw uses the mesh
 * uploaded last, and for each pass finds a program, sets the state and then the properties.
 */
#include "engine/render/gpu.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"

namespace lodestone {
namespace {

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

// Sets all of this state for every pass, so nothing carries over from the pass drawn before.
void ApplyState(const Shader::Pass& pass) {
  Switch(GL_DEPTH_TEST, pass.depthTest);
  glDepthMask(pass.depthWrite);
  Switch(GL_CULL_FACE, pass.cull != Shader::Cull::kNone);
  glCullFace(pass.cull == Shader::Cull::kFront ? GL_FRONT : GL_BACK);
  Switch(GL_BLEND, pass.blend != Shader::Blend::kOpaque);
  // Colour 0.8 with alpha 0.25 over 0.4 gives 0.2 + 0.3 = 0.5 when blended, and 0.2 + 0.4 = 0.6
  // when additive. The last two factors leave the target's alpha as it was.
  const GLenum behind = pass.blend == Shader::Blend::kAdditive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
  glBlendFuncSeparate(GL_SRC_ALPHA, behind, GL_ZERO, GL_ONE);
}

}  // namespace

Gpu::Gpu() {
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  glFrontFace(GL_CW);
  // Equal depths pass, so a later pass can draw over the same surface.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_DITHER);
}

void Gpu::BeginFrame(glm::ivec2 size, int samples) {
  drawCalls_ = 0;
  // Entries are keyed by address. Those whose texture is gone must go, or a new texture at that
  // address would get the old copy.
  std::erase_if(textures_, [](const auto& entry) { return !entry.second.source; });
  // With a limit of 4, a request for 8 gives 4, and one for 0 gives 1. Limiting before the
  // comparison below keeps a request beyond the limit from rebuilding the framebuffer each frame.
  samples = std::max(std::min(samples, maxSamples_), 1);
  if (eye_ && eye_->size() == size && eye_->samples() == samples) return;
  eye_.emplace(size, samples);
  resolved_.reset();
  if (samples > 1) resolved_.emplace(size, 1);
}

glm::ivec2 Gpu::BeginTarget(const RenderTexture* target, std::optional<Color> background) {
  target_ = target;
  std::optional<GlFramebuffer>& framebuffer = target ? Cached(*target).framebuffer : eye_;
  // Made when the texture is first drawn into. It draws straight into the cached copy, so later
  // reads of the texture see the result.
  if (target && !framebuffer) {
    framebuffer.emplace(glm::ivec2(target->width(), target->height()), 1,
                        Cached(*target).copy.id());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer->id());
  // glClear obeys the depth mask, which the last pass may have left off.
  glDepthMask(GL_TRUE);
  if (background) glClearColor(background->r, background->g, background->b, 1);
  glClear(GL_DEPTH_BUFFER_BIT | (background ? GL_COLOR_BUFFER_BIT : 0));
  return framebuffer->size();
}

void Gpu::Draw(std::span<const Batch> batches, const View& view, glm::ivec2 corner,
               glm::ivec2 size) {
  glViewport(corner.x, corner.y, size.x, size.y);
  for (const Batch& batch : batches) {
    for (const Shader::Pass& pass : batch.material->shader()->passes) {
      if (!pass.when.empty() && !batch.material->IsKeywordEnabled(pass.when)) continue;
      const GlProgram& program = ProgramFor(*batch.material, pass);
      // ProgramFor has already logged the error, so the pass is just left out.
      if (!program.error().empty()) continue;
      ApplyState(pass);
      program.Use(view, batch.localToWorld);
      SetProperties(program, batch);
      stream_.Draw(batch.firstIndex, batch.indexCount);
      ++drawCalls_;
    }
  }
}

void Gpu::EndFrame(glm::ivec2 displaySize) {
  // OpenGL cannot stretch while it averages samples, so they are first averaged at the same size
  // and then stretched.
  if (resolved_) eye_->CopyTo(resolved_->id(), resolved_->size());
  (resolved_ ? resolved_ : eye_)->CopyTo(0, displaySize);
  // ReadDisplay reads from whichever framebuffer is bound, so the display's is left bound.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::unique_ptr<Texture> Gpu::ReadDisplay(glm::ivec2 displaySize) const {
  auto picture = std::make_unique<Texture>(displaySize.x, displaySize.y);
  glReadPixels(0, 0, picture->width(), picture->height(), GL_RGBA, GL_UNSIGNED_BYTE,
               picture->pixels().data());
  // The display's alpha means nothing in a picture and could make it see-through.
  for (Pixel& pixel : picture->pixels()) pixel.a = UINT8_MAX;
  return picture;
}

Gpu::CachedTexture& Gpu::Cached(const Texture& texture) {
  return textures_.try_emplace(&texture, texture).first->second;
}

const GlProgram& Gpu::ProgramFor(const Material& material, const Shader::Pass& pass) {
  const Shader& shader = *material.shader();
  // Bit i stands for the shader's keyword i: with the first and third enabled the mask is 1 + 4 =
  // 5. Keywords the shader does not declare have no bit, so they cause no extra programs.
  uint32_t keywords = 0;
  for (size_t i = 0; i < shader.keywords.size(); ++i) {
    if (material.IsKeywordEnabled(shader.keywords[i])) keywords |= 1u << i;
  }
  // A program that failed is kept too, so it is compiled and logged only once.
  const auto [entry, added] = programs_.try_emplace({&pass, keywords}, shader, pass, keywords);
  const GlProgram& program = entry->second;
  if (added && !program.error().empty()) Log::Error("{}", program.error());
  return program;
}

void Gpu::SetProperties(const GlProgram& program, const Batch& batch) {
  const Material& material = *batch.material;
  GLint unit = 0;
  for (size_t index = 0; const ShaderProperty& property : material.shader()->properties) {
    // Locations go by position among the shader's properties, so the index moves on even when this
    // pass skips one.
    const GLint location = program.location(index++);
    if (location < 0) continue;
    if (std::holds_alternative<float>(property.value)) {
      glUniform1f(location, material.GetFloat(property.id));
    } else if (std::holds_alternative<Vec4>(property.value)) {
      glUniform4fv(location, 1, glm::value_ptr(material.GetVector(property.id)));
    } else if (std::holds_alternative<Mat4>(property.value)) {
      glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(material.GetMatrix(property.id)));
    } else {
      const Texture& texture = TextureFor(batch, property);
      // Bind acts on the active unit, so the unit is chosen first. Only textures that the pass
      // uses take one.
      glActiveTexture(GL_TEXTURE0 + unit);
      Cached(texture).copy.Bind(texture);
      glUniform1i(location, unit++);
    }
  }
}

const Texture& Gpu::TextureFor(const Batch& batch, const ShaderProperty& property) const {
  // The batch's own texture wins for the main texture, then the material's, then the shader's
  // default, and white if there is none.
  const Texture* texture = property.id == mainTexture_ ? batch.texture : nullptr;
  if (!texture) texture = batch.material->GetTexture(property.id);
  if (!texture) texture = std::get<Handle<Texture>>(property.value);
  // A texture cannot be read while it is being drawn.
  return texture && texture != target_ ? *texture : white_;
}

}  // namespace lodestone
