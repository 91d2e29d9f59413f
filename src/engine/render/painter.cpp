/*
 * Draws the enabled cameras in order between the Gpu's `BeginFrame` and `EndFrame`. For each
 * camera, `Collect` refills the batcher with what the camera sees, the batches are uploaded, the
 * lights are chosen, and the result is drawn once for each eye. The batcher and the list of
 * nearest lights are overwritten by each camera, so one camera must be finished before the next
 * begins.
 */
#include "engine/render/painter.h"

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/frustum.h"
#include "engine/render/gpu.h"
#include "engine/render/renderer.h"

namespace lodestone {
namespace {

constexpr float kEyeDistance = 0.064f;
/// Shader time starts again after this many seconds, before a float grows too coarse.
constexpr double kTimeWrap = 3600;

Vec3 Rgb(Color color) { return {color.r, color.g, color.b}; }

/// The directional light of the environment's scene, or else any.
const Light* FindSun(std::span<Light* const> lights, const Environment* environment) {
  const Light* sun = nullptr;
  for (const Light* light : lights) {
    if (light->kind != Light::Kind::kDirectional) continue;
    // A match ends the search at once, while a sun from another scene is only remembered. Within
    // each group the first in the list wins.
    if (environment && &light->object().scene() == &environment->object().scene()) return light;
    if (!sun) sun = light;
  }
  return sun;
}

View Daylight(std::span<Light* const> lights) {
  static const Environment kNeutral;
  const Environment* current = Environment::current();
  const Environment& environment = current ? *current : kNeutral;
  View view;
  // Wrapped before it is narrowed to a float: 3605.5 seconds become 5.5.
  view.time = static_cast<float>(std::fmod(Time::now(), kTimeWrap));
  view.ambientSky = Rgb(environment.ambientSky);
  view.ambientGround = Rgb(environment.ambientGround);
  view.fogColor = Rgb(environment.fogColor);
  view.fogDensity = environment.fogDensity;
  // Takes `current`, which may be null, because the neutral environment belongs to no scene that
  // could be compared.
  if (const Light* sun = FindSun(lights, current)) {
    view.towardsSun = -sun->object().forward();
    view.sunColor = Rgb(sun->color) * sun->intensity;
  }
  return view;
}

}  // namespace

Painter::Painter() : gpu_(std::make_unique<Gpu>()) {}
// Defined here because destroying the unique_ptr needs the complete Gpu, which the header only
// declares.
Painter::~Painter() = default;

int Painter::Paint(const Stage& stage, const RenderSettings& settings, glm::ivec2 displaySize) {
  constexpr float kMaxScale = 2;
  const float scale = Clamp(settings.renderScale * settings.viewportScale, 0, kMaxScale);
  // At least 2 by 2 pixels, even at a scale of 0. A 1920 by 1080 display at 0.5 gives 960 by 540.
  gpu_->BeginFrame(glm::max(glm::ivec2(Vec2(displaySize) * scale), 2), settings.samples);
  bool covered = false;
  for (const Camera* camera : stage.cameras) {
    if (camera->targetTexture) {
      PaintCamera(stage, *camera, 1, false);
    } else {
      // `exchange` gives the old value: the first camera without a texture clears the target and
      // draws the sky, and later ones draw over its picture.
      PaintCamera(stage, *camera, settings.stereo ? 2 : 1, std::exchange(covered, true));
    }
  }
  // With no camera for the display, the target is still begun, and cleared to black.
  if (!covered) gpu_->BeginTarget(nullptr, Color::Black());
  gpu_->EndFrame(displaySize);
  return gpu_->drawCalls();
}

void Painter::PaintCamera(const Stage& stage, const Camera& camera, int eyes, bool overlay) {
  const glm::ivec2 size = gpu_->BeginTarget(
      camera.targetTexture, overlay ? std::nullopt : std::optional(camera.backgroundColor));
  const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
  const Mat4 worldToCamera = camera.worldToCamera();
  // One view of the whole width takes in what both eyes see.
  const Frustum frustum(camera.Projection(aspect) * worldToCamera);
  Collect(stage, camera, frustum, !overlay);
  gpu_->Upload(batcher_.merged());

  View view = Daylight(stage.lights);
  // The lights are measured from the point between the eyes, so this must come before the choice.
  // Both eyes then get the same lights.
  view.eye = camera.object().position();
  ChoosePointLights(stage, frustum, view);
  const glm::ivec2 eyeSize(size.x / eyes, size.y);
  const Mat4 projection = camera.Projection(aspect / static_cast<float>(eyes));
  for (int eye = 0; eye < eyes; ++eye) {
    // A single eye gets 0; two eyes get -0.032 and 0.032.
    const float offset = kEyeDistance * static_cast<float>(2 * eye + 1 - eyes) / 2;
    view.eye = camera.object().position() + camera.object().right() * offset;
    // Moving the world by -offset in camera space has the effect of moving the camera by +offset.
    view.worldToClip = projection * Compose(kRight * -offset, kIdentity, kOne) * worldToCamera;
    gpu_->Draw(batcher_.batches(), view, {eye * eyeSize.x, 0}, eyeSize);
  }
}

void Painter::Collect(const Stage& stage, const Camera& camera, const Frustum& frustum,
                      bool withSky) {
  batcher_.Begin(camera.object().position(), camera.object().rotation());
  if (const Environment* environment = Environment::current(); environment && withSky) {
    batcher_.AddBackdrop({skyBox_.get(), environment->sky});
  }
  for (Renderer* renderer : stage.renderers) {
    if (!renderer || !camera.cullingMask.Contains(renderer->object().layer())) continue;
    const Bounds bounds = renderer->bounds();
    if (frustum.Touches(bounds)) batcher_.Add(*renderer, bounds);
  }
  batcher_.Finish();
}

void Painter::ChoosePointLights(const Stage& stage, const Frustum& frustum, View& view) {
  nearestLights_.clear();
  for (size_t i = 0; i < stage.lights.size(); ++i) {
    const Light& light = *stage.lights[i];
    if (light.kind != Light::Kind::kPoint || light.intensity <= 0 || light.range <= 0) continue;
    const Vec3 position = light.object().position();
    // Tests the box around the light's range, so that a light out of view still counts while it
    // may reach into it.
    if (!frustum.Touches({position - light.range, position + light.range})) continue;
    nearestLights_.emplace_back(Distance(position, view.eye), i);
  }
  // Sorts by distance, and by index where distances are equal.
  std::ranges::sort(nearestLights_);

  // A light fades as the first one left out comes as near, so that none goes out at a stroke.
  constexpr float kFadeFrom = 0.75f;
  const size_t used = std::min(nearestLights_.size(), Light::kMaxPointLights);
  for (size_t slot = 0; slot < used; ++slot) {
    const auto [distance, index] = nearestLights_[slot];
    const Light& light = *stage.lights[index];
    float fade = 1;
    if (used < nearestLights_.size()) {
      const float limit = nearestLights_[used].first;
      // With the first light left out at 10, a light at 7.5 has its full strength, one at 8.75
      // half, and one at 10 none.
      fade = InverseLerp(limit, limit * kFadeFrom, distance);
    }
    // The fourth component is the inverse square of the range: 4 gives 0.0625. Ranges of 0 were
    // dropped above, so the division holds.
    view.lightPositions[slot] = {light.object().position(), 1 / (light.range * light.range)};
    view.lightColors[slot] = Rgb(light.color) * light.intensity * fade;
  }
}

std::unique_ptr<Texture> Painter::ReadDisplay(glm::ivec2 displaySize) const {
  return gpu_->ReadDisplay(displaySize);
}

std::string Painter::FindMistake(const Shader& shader) {
  for (const Shader::Pass& pass : shader.passes) {
    // Tries the two extremes, no bits and all bits, and stops at the first error; mixtures are not
    // compiled.
    for (const uint32_t keywords : {0u, ~0u}) {
      const GlProgram program(shader, pass, keywords);
      if (!program.error().empty()) return program.error();
    }
  }
  return {};
}

}  // namespace lodestone
