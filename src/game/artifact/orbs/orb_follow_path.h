#pragma once

#include "engine/core/component.h"
#include "engine/core/curve.h"

namespace lodestone {

class ParticleSystem;

/// Leads the particles of its object along a double spiral from `Source` to `Dest`. Enabling it
/// starts a burst; it disables itself when the last particle has arrived.
class OrbFollowPath final : public Component {
 public:
  static void Describe(Type<OrbFollowPath>& type);
  static float RandomGauss(float mean, float stddev);

  float Duration() const { return duration; }

  int particleBufSize = 100;  ///< The most particles alive at once.
  Handle<Object> Source;      ///< Read once, as the burst starts.
  Handle<Object> Dest;        ///< Followed as it moves.
  float OffsetY = 0;          ///< Raises the source.
  int NumOrbs = 20;
  float AvgLifeTime = 3;
  float ParticlesPerOrb = 2;
  float EmitRateMultiple = 2.5f;
  /// The winding (radians) and the spiral's radius, over a particle's life from 0 to 1.
  Curve RotAngle, Radius;

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void PlaceParticles(Vec3 way);

  Handle<ParticleSystem> psys;
  float duration = 0;
  float timePlaying = 0;
  Vec3 sourcePosition;
};

}  // namespace lodestone
