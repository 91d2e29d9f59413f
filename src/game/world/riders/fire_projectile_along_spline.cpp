/*
 * Fires by reshaping one two-node path and sending one reused projectile down it. Start looks up
 * references that were not set and puts the projectile away. Shoot then lays the path, restarts
 * the projectile and plays sound and flash, and each of these steps is skipped when a part it
 * needs is missing. A DisableOnSplineEnd on the projectile can switch it off again on arrival.
 */
#include "game/world/riders/fire_projectile_along_spline.h"

#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/paths/path_mover.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"
#include "game/world/riders/disable_on_spline_end.h"

namespace lodestone {
namespace {

constexpr size_t kShotNodes = 2;
constexpr float kMinPitch = 0.75f;
constexpr float kMaxPitch = 1.25f;

}  // namespace

LODESTONE_REGISTER(FireProjectileAlongSpline);
void FireProjectileAlongSpline::Describe(Type<FireProjectileAlongSpline>& type) {
  using Self = FireProjectileAlongSpline;
  type.Field("Spline", &Self::Spline);
  type.Field("ShootSource", &Self::ShootSource);
  type.Field("Targets", &Self::Targets);
  type.Field("TargetPositionOffset", &Self::TargetPositionOffset);
  type.Field("Projectile", &Self::Projectile);
  type.Field("VFX_MuzzleFlash", &Self::VFX_MuzzleFlash);
  type.Field("MuzzleFlashSpeed", &Self::MuzzleFlashSpeed);
  type.Field("ProjectileAudioSource", &Self::ProjectileAudioSource);
  type.Field("SFX_Projectile", &Self::SFX_Projectile);
  type.Field("projectileMovement", &Self::projectileMovement);
  type.Field("projectileDisable", &Self::projectileDisable);
  type.Field("audioSrcVolume", &Self::audioSrcVolume);
  type.Method("Shoot", &Self::Shoot);
}

void FireProjectileAlongSpline::Shoot(int targetIndex) {
  if (targetIndex < 0 || targetIndex >= std::ssize(Targets) || !Targets[targetIndex]) return;
  // The target is read once, so the shot does not follow it if it moves. The offset is added in
  // world axes.
  setPath(Targets[targetIndex]->position() + TargetPositionOffset);
  resetProjectile();
  playProjectileSound();
  playMuzzleFlash();
}

void FireProjectileAlongSpline::Start() {
  if (!Spline) Spline = object().GetComponentInChildren<CardinalPath>();
  if (Projectile) SetUpProjectile();
  if (ProjectileAudioSource) audioSrcVolume = ProjectileAudioSource->volume();
  if (VFX_MuzzleFlash && MuzzleFlashSpeed != 1) SetUpMuzzleFlash();
}

void FireProjectileAlongSpline::SetUpProjectile() {
  Projectile->SetActive(false);
  if (!projectileMovement) projectileMovement = Projectile->GetComponent<PathSpeedMover>();
  if (!projectileDisable) {
    // The projectile is inactive by now, hence the search with kAll.
    projectileDisable = Projectile->GetComponentInChildren<DisableOnSplineEnd>(Search::kAll);
  }
}

void FireProjectileAlongSpline::SetUpMuzzleFlash() {
  VFX_MuzzleFlash->playbackSpeed = MuzzleFlashSpeed;
  if (VFX_MuzzleFlash->object().children().empty()) return;
  for (ParticleSystem* system : object().GetComponentsInChildren<ParticleSystem>()) {
    system->playbackSpeed = MuzzleFlashSpeed;
  }
}

void FireProjectileAlongSpline::setPath(Vec3 destination) {
  if (!Spline || !ShootSource) return;
  resetSpline();
  Spline->SetNodePosition(0, ShootSource->position());
  Spline->SetNodePosition(1, destination);
  // This has to follow the node changes, or the volume would stay where the last shot ended.
  if (projectileDisable) projectileDisable->UpdateTriggerPosition();
}

// A path of five nodes loses its first three, and an empty one gains two. Their positions do not
// matter here, as setPath sets both straight after.
void FireProjectileAlongSpline::resetSpline() {
  while (Spline->nodeCount() > kShotNodes) Spline->RemoveNode(0);
  while (Spline->nodeCount() < kShotNodes) Spline->InsertNode(0, kZero);
}

void FireProjectileAlongSpline::resetProjectile() {
  if (!Projectile) return;
  // Rewound before it is shown, so it does not appear at the last target. A shot during a flight
  // pulls the same projectile back.
  if (projectileMovement) projectileMovement->SetDistance(0);
  Projectile->SetActive(true);
  // Activating the parent leaves a child's own flag alone, and DisableOnSplineEnd may have
  // switched off the child it sits on.
  if (Object* body = Projectile->Child(0)) body->SetActive(true);
}

void FireProjectileAlongSpline::playProjectileSound() {
  if (!ProjectileAudioSource && Projectile) {
    // A source first found here plays at the audioSrcVolume already in the field, because Start
    // reads the volume only from a source it has.
    ProjectileAudioSource = Projectile->GetComponent<GvrAudioSource>();
  }
  if (!ProjectileAudioSource || !SoundManager::Instance) return;
  ProjectileAudioSource->SetClip(SFX_Projectile);
  ProjectileAudioSource->SetPitch(Random().Range(kMinPitch, kMaxPitch));
  SoundManager::Instance->PlaySoundEffect(ProjectileAudioSource, audioSrcVolume, false, false);
}

void FireProjectileAlongSpline::playMuzzleFlash() {
  if (!VFX_MuzzleFlash || !ShootSource) return;
  VFX_MuzzleFlash->object().SetPosition(ShootSource->position());
  VFX_MuzzleFlash->Play();
}

}  // namespace lodestone
