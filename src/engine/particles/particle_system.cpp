/*
 * Simulates particles on the processor, from emission to expiry. `Begin`, `Emit` and
 * `SetParticles` enlist a system with `ParticleSimulation`, which steps it each frame and drops it
 * once it neither emits nor has particles. A step moves the living, removes the expired and then
 * lets `RunEmitter` turn time into new particles. `owed_` carries what is due between steps,
 * bursts included, and `listed_` keeps a system from being enlisted twice.
 */
#include "engine/particles/particle_system.h"

#include "engine/core/service.h"
#include "engine/particles/particle_renderer.h"
#include "engine/physics/physics.h"

namespace lodestone {

/// Moves the systems that are playing; the others cost nothing.
class ParticleSimulation final : public Service {
 public:
  void Enlist(ParticleSystem& system) {
    if (!std::exchange(system.listed_, true)) systems_.emplace_back(system);
  }

 private:
  void Animate() override {
    for (ParticleSystem* system : systems_) {
      if (!system) continue;
      // A negative speed counts as 0. `listed_` stays true during the call, so that an `Emit`
      // inside it does not append to the vector being walked.
      system->Simulate(Time::delta() * std::max(0.0f, system->playbackSpeed));
      system->listed_ = system->isPlaying();
    }
    std::erase_if(systems_, [](const auto& system) { return !system || !system->listed_; });
  }

  std::vector<Handle<ParticleSystem>> systems_;
};

namespace {

/// Whatever `maxParticles` says.
constexpr int kParticleLimit = 10'000;

// Visits the object's own systems, then its children's. An inactive child hides its whole subtree.
void ForEachSystem(const Object& object, auto visit) {
  for (Component* component : object.components()) {
    if (auto* system = dynamic_cast<ParticleSystem*>(component)) visit(*system);
  }
  for (const Object* child : object.children()) {
    if (child->activeSelf()) ForEachSystem(*child, visit);
  }
}

}  // namespace

LODESTONE_REGISTER(ParticleSystem);

void FloatRange::Read(const Node& node, Reader&) {
  // A single 0.4 sets both ends to 0.4; `[0.4, 0.9]` sets them apart. A list of another length is
  // an error.
  if (!node.isList()) {
    low = high = node.AsFloat();
    return;
  }
  if (node.children.size() != 2) node.Fail("expected a number or [low, high]");
  low = node.children[0].AsFloat();
  high = node.children[1].AsFloat();
}

void ParticleSystem::Describe(Type<ParticleSystem>& type) {
  using Self = ParticleSystem;
  type.Enum<Shape>({{"Cone", Shape::kCone}, {"Sphere", Shape::kSphere}, {"Box", Shape::kBox}});
  type.Field("duration", &Self::duration);
  type.Field("looping", &Self::looping);
  type.Field("playOnAwake", &Self::playOnAwake);
  type.Field("playbackSpeed", &Self::playbackSpeed);
  type.Field("worldSpace", &Self::worldSpace);
  type.Field("maxParticles", &Self::maxParticles);
  type.Field("emissionEnabled", &Self::emissionEnabled);
  type.Field("emissionRate", &Self::emissionRate);
  type.Field("burst", &Self::burst);
  type.Field("shape", &Self::shape);
  type.Field("radius", &Self::radius);
  type.Field("angle", &Self::angle);
  type.Field("boxSize", &Self::boxSize);
  type.Field("startLifetime", &Self::startLifetime);
  type.Field("startSpeed", &Self::startSpeed);
  type.Field("startSize", &Self::startSize);
  type.Field("gravity", &Self::gravity);
  type.Field("drag", &Self::drag);
  type.Field("color", &Self::color);
  type.Field("endTint", &Self::endTint);
  type.Field("alphaOverLife", &Self::alphaOverLife);
  type.Field("sizeOverLife", &Self::sizeOverLife);
  type.Method("Play", &Self::Play);
  type.Method("Stop", &Self::Stop);
  type.Method("Clear", &Self::Clear);
  type.Method("Emit", &Self::Emit);
  type.Method("isPlaying", &Self::isPlaying);
}

void ParticleSystem::Awake() {
  // Takes one number from the common generator as the seed; `Spawn` then draws from this stream
  // alone.
  random_ = RandomStream(Random().Next());
  if (!GetComponent<ParticleRenderer>()) object().AddComponent<ParticleRenderer>();
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Begin();
}

void ParticleSystem::OnDisable() {
  emitting_ = false;
  particles_.clear();
}

void ParticleSystem::Play() {
  ForEachSystem(object(), [](ParticleSystem& system) { system.Begin(); });
}

void ParticleSystem::Stop() {
  ForEachSystem(object(), [](ParticleSystem& system) { system.emitting_ = false; });
}

void ParticleSystem::Clear() {
  ForEachSystem(object(), [](ParticleSystem& system) { system.particles_.clear(); });
}

void ParticleSystem::Begin() {
  // `Play` also reaches disabled systems, which must not start.
  if (!enabled() || !object().activeInHierarchy()) return;
  emitting_ = true;
  runTime_ = 0;
  // The burst is only owed here. It appears in the next step, through `RunEmitter`, and so is
  // subject to `emissionEnabled` too.
  owed_ = static_cast<float>(burst);
  particles_.reserve(std::clamp(maxParticles, 0, kParticleLimit));
  GetService<ParticleSimulation>().Enlist(*this);
}

void ParticleSystem::Emit(int count) {
  if (!activeAndEnabled()) return;
  const int capacity = std::min(maxParticles, kParticleLimit);
  // At capacity the rest of the count is dropped, not postponed. A negative `maxParticles` admits
  // none.
  for (; count > 0 && particleCount() < capacity; --count) particles_.push_back(Spawn());
  GetService<ParticleSimulation>().Enlist(*this);
}

int ParticleSystem::GetParticles(std::span<Particle> buffer) const {
  const size_t count = std::min(buffer.size(), particles_.size());
  std::copy_n(particles_.begin(), count, buffer.begin());
  return static_cast<int>(count);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
  // The caller may pass back the span from `particles()`, perhaps shortened. `assign` must not
  // read from its own vector, so the elements stay in place and only the number changes.
  if (particles.data() == particles_.data()) return particles_.resize(particles.size());
  particles_.assign(particles.begin(), particles.end());
  GetService<ParticleSimulation>().Enlist(*this);
}

void ParticleSystem::Simulate(float seconds) {
  Vec3 fall = kDown * (gravity * Physics::kGravity * seconds);
  // The velocities are in the system's own space, so the world's downward pull is turned into it.
  if (gravity != 0 && !worldSpace) fall = object().InverseTransformDirection(fall);
  // With a drag of 2, a step of 0.1 s keeps 0.8 of the speed. The clamp makes a long step halt the
  // particle, where a negative factor would throw it back.
  const float kept = Clamp01(1 - drag * seconds);
  for (Particle& particle : particles_) {
    particle.remainingLifetime -= seconds;
    particle.velocity = (particle.velocity + fall) * kept;
    particle.position += particle.velocity * seconds;
  }
  // Written as a negation so that a lifetime that is not a number also removes the particle.
  std::erase_if(particles_, [](const Particle& particle) {
    return !(particle.remainingLifetime > 0 && IsFinite(particle.position));
  });
  // Comes after the move, so that new particles are first seen where they were born, with their
  // full lifetime.
  if (emitting_) RunEmitter(seconds);
}

void ParticleSystem::RunEmitter(float seconds) {
  // A single run emits only up to its end: with a duration of 1 and 0.9 gone, a step of 0.25 s
  // counts as 0.1.
  const float emittingFor = looping ? seconds : Clamp(duration - runTime_, 0, seconds);
  if (emissionRate > 0 && emittingFor > 0) owed_ += emissionRate * emittingFor;
  owed_ = Clamp(owed_, 0, kParticleLimit);
  // Whole particles leave and the fraction stays. At 10 a second and steps of 0.04 s, 0.4 and 0.8
  // emit nothing; 1.2 emits one and leaves 0.2.
  const float due = std::floor(owed_);
  owed_ -= due;
  // What was due is already subtracted, so nothing piles up while emission is off.
  if (emissionEnabled) Emit(static_cast<int>(due));

  runTime_ += seconds;
  if (runTime_ < duration) return;
  emitting_ = looping;
  // Keeps the overshoot, so that loops do not drift: 5.1 of 5 seconds becomes 0.1.
  runTime_ = Repeat(runTime_, duration);
  // For the next loop. After a single run it stays unused, as `Begin` sets `owed_` afresh.
  owed_ += static_cast<float>(burst);
}

Particle ParticleSystem::Spawn() {
  const auto draw = [&](FloatRange range) { return random_.Range(range.low, range.high); };
  Vec3 position;
  Vec3 direction = kForward;
  switch (shape) {
    case Shape::kCone: {
      const Vec2 spot = random_.InsideUnitCircle();
      position = Vec3(spot * radius, 0);
      // The tilt grows with the distance from the axis. At radius 0.1 and angle 25, the spot (0.5,
      // 0) starts at (0.05, 0, 0), tilted by 12.5 degrees.
      direction = AngleAxis(angle * Length(spot), {-spot.y, spot.x, 0}) * kForward;
      break;
    }
    case Shape::kSphere:
      direction = random_.OnUnitSphere();
      // The cube root spreads particles evenly through the volume: half the radius holds an eighth
      // of it, and a draw of 0.125 gives just that half.
      position = direction * (radius * std::cbrt(random_.Value()));
      break;
    case Shape::kBox:
      // Braces evaluate from left to right, so the three draws go to x, y and z in a fixed order.
      // Subtracting 0.5 centres the box on the object.
      position = boxSize * (Vec3{random_.Value(), random_.Value(), random_.Value()} - 0.5f);
      break;
  }
  Vec3 velocity = direction * draw(startSpeed);
  if (worldSpace) {
    position = object().TransformPoint(position);
    // The zero leaves out the object's translation; its rotation and scale still apply.
    velocity = object().localToWorld() * Vec4(velocity, 0);
  }
  // Drawn once and used for both lifetimes, so that the age starts at 0.
  const float lifetime = draw(startLifetime);
  return {position, velocity, lifetime, lifetime, draw(startSize)};
}

}  // namespace lodestone
