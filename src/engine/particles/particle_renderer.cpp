/*
 * Turns the live particles of a `ParticleSystem` into one mesh of quads, rebuilt at each draw. The
 * vertices are in world space, whichever space the system keeps its particles in, so
 * `ParticlesToWorld` is applied here. `bounds` and `Draw` share the helpers for size and space,
 * and must go on agreeing, or quads would stick out of the bounds.
 */
#include "engine/particles/particle_renderer.h"

#include "engine/particles/particle_system.h"

namespace lodestone {
namespace {

constexpr std::string_view kGlowMaterial = "materials/glow.yaml";
constexpr float kFadeInShare = 0.1f;

// The largest axis counts, whatever its sign: a scale of (2, 1, -3) gives 3. One factor for both
// sides keeps the quads undistorted.
float SizeScale(const Object& object) {
  const Vec3 scale = glm::abs(object.worldScale());
  return std::max({scale.x, scale.y, scale.z});
}

float SizeOf(const ParticleSystem& system, const Particle& particle) {
  const Curve& growth = system.sizeOverLife;
  // A curve that dips below zero would mirror the quad, hence the absolute value.
  return std::abs(particle.size * (growth.keys().empty() ? 1 : growth.Evaluate(particle.age())));
}

Color ColorOf(const ParticleSystem& system, const Particle& particle) {
  const float age = Clamp01(particle.age());
  // Without keys, age 0.05 gives 0.5 * 0.9975, about 0.5; age 0.5 gives 0.75, and age 1 gives 0.
  const float alpha = system.alphaOverLife.keys().empty()
                          ? Clamp01(age / kFadeInShare) * (1 - age * age)
                          : Clamp01(system.alphaOverLife.Evaluate(age));
  const Color color = system.color * Lerp(Color::White(), system.endTint, age);
  return color.WithAlpha(color.a * alpha);
}

Mat4 ParticlesToWorld(const ParticleSystem& system) {
  return system.worldSpace ? Mat4(1) : system.object().localToWorld();
}

}  // namespace

LODESTONE_REGISTER(ParticleRenderer);

void ParticleRenderer::Describe(Type<ParticleRenderer>& type) {
  DescribeBase(type);
  type.Field("lengthScale", &ParticleRenderer::lengthScale);
}

void ParticleRenderer::Awake() { system_ = GetComponent<ParticleSystem>(); }

Bounds ParticleRenderer::bounds() const {
  if (!system_ || system_->particles().empty()) return {object().position(), object().position()};
  const ParticleSystem& system = *system_;
  Bounds centres{system.particles().front().position, system.particles().front().position};
  float largest = 0;
  for (const Particle& particle : system.particles()) {
    centres.Encapsulate(particle.position);
    largest = std::max(largest, SizeOf(system, particle));
  }
  const Bounds world = centres.Transformed(ParticlesToWorld(system));
  // A whole size, though a quad reaches only half of it to each side, since its corners lie
  // further out: at size 0.2 and length scale 1 a corner is 0.14 from the centre, within the
  // margin of 0.2 at any rotation.
  const Vec3 margin(largest * SizeScale(object()) * std::max(1.0f, std::abs(lengthScale)));
  return {world.min - margin, world.max + margin};
}

void ParticleRenderer::Draw(DrawList& list) {
  if (!system_ || system_->particles().empty()) return;
  const ParticleSystem& system = *system_;
  const Mat4 toWorld = ParticlesToWorld(system);
  const float scale = SizeScale(object());
  const Vec3 facing = list.eyeRotation() * -kForward;
  const Vec3 screenUp = list.eyeRotation() * kUp;

  mesh_.Clear();
  for (const Particle& particle : system.particles()) {
    const Vec3 centre = toWorld * Vec4(particle.position, 1);
    Vec3 lengthwise = screenUp;
    if (lengthScale != 1) {
      const Vec3 heading = Normalized(ProjectOnPlane(toWorld * Vec4(particle.velocity, 0), facing));
      // A particle that moves straight along the view has no heading on the screen and keeps the
      // upright direction.
      if (heading != kZero) lengthwise = heading;
    }
    const float halfSize = SizeOf(system, particle) * scale / 2;
    const Vec3 right = Cross(facing, lengthwise) * halfSize;
    const Vec3 up = lengthwise * (halfSize * lengthScale);
    const Color color = ColorOf(system, particle);
    mesh_.AddQuad(
        {centre - right - up, facing, {0, 0}, color}, {centre - right + up, facing, {0, 1}, color},
        {centre + right + up, facing, {1, 1}, color}, {centre + right - up, facing, {1, 0}, color});
  }
  // Loaded at the first draw that lacks a material, then kept. One that is assigned later still
  // takes precedence.
  if (!sharedMaterial() && !glow_) glow_ = LoadAsset<Material>(kGlowMaterial);
  list.Add({&mesh_, sharedMaterial() ? sharedMaterial() : glow_.get()});
}

}  // namespace lodestone
