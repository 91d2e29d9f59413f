/*
 * Flies a burst of particles from Source to Dest along a winding way. Enabling the component
 * starts a run; after that LateUpdate overwrites the particles' positions each frame, and the
 * component disables itself once the run is over. Source and Dest must be set before it is
 * enabled.
 */
#include "game/artifact/orbs/orb_follow_path.h"

#include "engine/core/random.h"
#include "engine/particles/particle_system.h"

namespace lodestone {
namespace {

constexpr float kEmitterRadius = 0.05f;
constexpr float kLifeTimeSpread = 0.5f;
constexpr float kMinLifeTime = 1;
/// A way no longer than this has no direction to wind around.
constexpr float kMinWay = 0.001f;

}  // namespace

LODESTONE_REGISTER(OrbFollowPath);

void OrbFollowPath::Describe(Type<OrbFollowPath>& type) {
  type.Field("particleBufSize", &OrbFollowPath::particleBufSize);
  type.Field("Source", &OrbFollowPath::Source);
  type.Field("Dest", &OrbFollowPath::Dest);
  type.Field("OffsetY", &OrbFollowPath::OffsetY);
  type.Field("NumOrbs", &OrbFollowPath::NumOrbs);
  type.Field("AvgLifeTime", &OrbFollowPath::AvgLifeTime);
  type.Field("ParticlesPerOrb", &OrbFollowPath::ParticlesPerOrb);
  type.Field("EmitRateMultiple", &OrbFollowPath::EmitRateMultiple);
  type.Field("RotAngle", &OrbFollowPath::RotAngle);
  type.Field("Radius", &OrbFollowPath::Radius);
  type.Method("Duration", &OrbFollowPath::Duration);
  type.Method("RandomGauss", &OrbFollowPath::RandomGauss);
}

// Draws from a normal distribution by the Box-Muller method. Subtracting from 1 turns a draw of 0
// into 1, because the logarithm of 0 is minus infinity.
float OrbFollowPath::RandomGauss(float mean, float stddev) {
  const float aboveZero = 1 - Random().Value();
  const float turn = 2 * kPi * Random().Value();
  return mean + stddev * std::sqrt(-2 * std::log(aboveZero)) * std::sin(turn);
}

void OrbFollowPath::Awake() {
  psys = GetComponent<ParticleSystem>();
  // PlaceParticles writes world positions, and moving this object must not drag the particles
  // along.
  psys->worldSpace = true;
  psys->playOnAwake = false;
  psys->shape = ParticleSystem::Shape::kCone;
  psys->radius = kEmitterRadius;
  psys->emissionEnabled = false;
}

void OrbFollowPath::OnEnable() {
  const int wanted = static_cast<int>(static_cast<float>(NumOrbs) * ParticlesPerOrb);
  // 30 orbs at 2.5 particles each want 75; a buffer of 50 cuts that to 50. A negative product
  // gives 0.
  psys->maxParticles = std::max(0, std::min(wanted, particleBufSize));
  // One draw for the whole run, and at least a second.
  psys->startLifetime = std::max(RandomGauss(AvgLifeTime, kLifeTimeSpread), kMinLifeTime);
  duration = psys->duration;
  psys->emissionEnabled = true;
  psys->emissionRate =
      DivideOr(static_cast<float>(psys->maxParticles), duration, 0) * EmitRateMultiple;
  timePlaying = 0;
  psys->Play();
  // The start is fixed for the run, while Dest is read each frame, so the way follows a moving
  // target.
  sourcePosition = Source->position() + kUp * OffsetY;
  object().SetPosition(sourcePosition);
}

void OrbFollowPath::OnDisable() {
  if (psys) psys->emissionEnabled = false;
}

void OrbFollowPath::LateUpdate() {
  timePlaying += Time::delta();
  // No particles can also mean that none has been emitted yet, so the run ends only after the
  // duration has passed as well.
  if (psys->particleCount() == 0) {
    if (timePlaying >= duration) SetEnabled(false);
    return;
  }
  const Vec3 way = Dest->position() - sourcePosition;
  if (Length(way) > kMinWay) PlaceParticles(way);
}

void OrbFollowPath::PlaceParticles(Vec3 way) {
  // The circle is computed flat around the up axis; this turns it to stand across the way.
  const Quat alongWay = FromToRotation(kUp, way);
  float leastAge = 1;
  float side = 1;  // Every other particle winds on the opposite side, the opposite way round.
  for (Particle& particle : psys->particles()) {
    // Used as the fraction of the way covered: 0 is at the source, 1 at the destination.
    const float age = particle.age();
    const float radius = side * Radius.Evaluate(age);
    // In radians. The factor of age makes each particle start with no turn.
    const float angle = side * RotAngle.Evaluate(age) * age;
    particle.position =
        sourcePosition + way * age + alongWay * Vec3(std::cos(angle), 0, std::sin(angle)) * radius;
    leastAge = std::min(leastAge, age);
    side = -side;
  }
  // The object itself keeps to the straight line, level with the youngest particle.
  object().SetPosition(sourcePosition + way * leastAge);
}

}  // namespace lodestone
