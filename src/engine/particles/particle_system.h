#pragma once

#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/random.h"

namespace lodestone {

struct Particle {
  Vec3 position;  ///< In the world, or in the system's own space: see `worldSpace`.
  Vec3 velocity;
  float startLifetime = 1;
  float remainingLifetime = 1;
  float size = 1;

  /// From 0 at birth to 1.
  float age() const { return 1 - DivideOr(remainingLifetime, startLifetime, 0); }
};

/// A number drawn afresh for each particle. Content writes one number, or `[low, high]`.
struct FloatRange {
  FloatRange(float constant = 0) : low(constant), high(constant) {}
  FloatRange(float from, float to) : low(from), high(to) {}
  void Read(const Node& node, Reader& reader);

  float low, high;
};

/// Emits and moves particles; they move after `Update`. It is drawn by the `ParticleRenderer` on
/// its object, which it adds when there is none.
///
///   - ParticleSystem: {looping: false, duration: 1, burst: 30, emissionRate: 0, shape: Sphere,
///                      startLifetime: [0.4, 0.9], startSpeed: [2, 5], startSize: 0.2,
///                      color: "#66e8ff", gravity: 0.5}
class ParticleSystem final : public Component {
 public:
  /// Content spells these `Cone`, `Sphere` and `Box`.
  enum class Shape {
    kCone,    ///< From a disc of `radius`, within `angle` of the object's forward axis.
    kSphere,  ///< From within `radius`, outwards.
    kBox,     ///< From within `boxSize`, along the forward axis.
  };

  static void Describe(Type<ParticleSystem>& type);

  // These three also reach the systems on the object's active descendants.
  /// Starts a run of `duration` from its beginning. Particles that are alive go on.
  void Play();
  /// Ends the emission and lets the particles live out their lives.
  void Stop();
  void Clear();
  /// Emitting, or with particles alive.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  /// Adds particles at once, up to `maxParticles`.
  void Emit(int count);

  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// The live particles, oldest first, to read or change in place.
  std::span<Particle> particles() { return particles_; }
  std::span<const Particle> particles() const { return particles_; }
  /// Copies as many as fit, and gives that number.
  int GetParticles(std::span<Particle> buffer) const;
  /// Replaces all particles.
  void SetParticles(std::span<const Particle> particles);

  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;  ///< Plays whenever it is enabled. Disabling removes the particles.
  float playbackSpeed = 1;
  bool worldSpace = false;  ///< Particles stay behind when the object moves.
  int maxParticles = 200;

  bool emissionEnabled = true;
  float emissionRate = 10;  ///< Per second.
  int burst = 0;            ///< Emitted together as each run begins.
  Shape shape = Shape::kCone;
  float radius = 0.1f;
  float angle = 25;
  Vec3 boxSize = kOne;

  FloatRange startLifetime = 2;
  FloatRange startSpeed = 1;
  FloatRange startSize = 0.2f;  ///< The diameter; the object's scale multiplies it.
  float gravity = 0;            ///< A share of the world's.
  float drag = 0;               ///< The share of its speed that a particle loses in a second.

  Color color = Color::White();
  Color endTint = Color::White();  ///< Multiplies `color` more and more over a particle's life.
  /// Over the age 0..1. Without keys, particles fade in quickly and out slowly, and keep their
  /// size.
  Curve alphaOverLife;
  Curve sizeOverLife;

 private:
  friend class ParticleSimulation;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Begin();
  void Simulate(float seconds);
  void RunEmitter(float seconds);
  Particle Spawn();

  std::vector<Particle> particles_;
  RandomStream random_;  // Its own, so that effects never disturb the game's numbers.
  float runTime_ = 0;
  float owed_ = 0;  // Particles that are due, with the fraction left over from earlier frames.
  bool emitting_ = false;
  bool listed_ = false;
};

}  // namespace lodestone
