#pragma once

#include <vector>

#include "engine/core/component.h"

namespace lodestone {

class AudioClip;
class CardinalPath;
class DisableOnSplineEnd;
class GvrAudioSource;
class ParticleSystem;
class PathSpeedMover;

/// A launcher: it lays a path from its muzzle to a target and sends its one projectile along it.
class FireProjectileAlongSpline final : public Component {
 public:
  static void Describe(Type<FireProjectileAlongSpline>& type);

  /// Does nothing when there is no such target.
  void Shoot(int targetIndex);

  Handle<CardinalPath> Spline;
  Handle<Object> ShootSource;
  std::vector<Handle<Object>> Targets;
  Vec3 TargetPositionOffset;
  Handle<Object> Projectile;
  Handle<ParticleSystem> VFX_MuzzleFlash;
  float MuzzleFlashSpeed = 1;
  Handle<GvrAudioSource> ProjectileAudioSource;
  Handle<AudioClip> SFX_Projectile;
  Handle<PathSpeedMover> projectileMovement;
  Handle<DisableOnSplineEnd> projectileDisable;
  float audioSrcVolume = 1;

 private:
  void Start() override;

  void SetUpProjectile();
  void SetUpMuzzleFlash();
  void setPath(Vec3 destination);
  void resetSpline();
  void resetProjectile();
  void playProjectileSound();
  void playMuzzleFlash();
};

}  // namespace lodestone
