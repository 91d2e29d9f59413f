/*
 * Launches the bolt in Start and ends it in one of two ways: Update destroys it when its lifetime
 * runs out, or a collision leads through hit to a burst, a frozen and hidden bolt, and a
 * destruction delayed by the sound. The hasHit flag separates the two.
 */
#include "game/world/statues/laser_projectile.h"

#include "engine/audio/audio_clip.h"
#include "engine/content/template.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collision.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"
#include "game/player/player_controller.h"
#include "game/world/statues/laser_statue.h"
#include "game/world/statues/laser_statue_manager.h"

namespace lodestone {
namespace {

constexpr float kLowestHitPitch = 0.6f, kHighestHitPitch = 1.35f;

}  // namespace

LODESTONE_REGISTER(LaserProjectile);

void LaserProjectile::Describe(Type<LaserProjectile>& type) {
  type.Field("debug", &LaserProjectile::debug);
  type.Field("StatueManager", &LaserProjectile::StatueManager);
  type.Field("StatueMain", &LaserProjectile::StatueMain);
  type.Field("Speed", &LaserProjectile::Speed);
  type.Field("LifeTime", &LaserProjectile::LifeTime);
  type.Field("VFX_Hit", &LaserProjectile::VFX_Hit);
  type.Method("killPlayer", &LaserProjectile::killPlayer);
  type.Method("hit", &LaserProjectile::hit);
  type.Method("DestroyAfterSFX", &LaserProjectile::DestroyAfterSFX);
  type.Method("playSFX", &LaserProjectile::playSFX);
  type.Method("playOneShotSFX", &LaserProjectile::playOneShotSFX);
}

void LaserProjectile::Start() {
  audioSrc = GetComponent<GvrAudioSource>();
  rb = GetComponent<Rigidbody>();
  rb->SetVelocity(object().forward() * Speed);
}

void LaserProjectile::Update() {
  // After a hit, the delayed Destroy in playSFX decides when the bolt goes. If the lifetime still
  // counted, it could run out first and cut the sound short.
  if (hasHit) return;
  lifeTimer += Time::delta();
  if (lifeTimer >= LifeTime) Destroy(&object());
}

void LaserProjectile::OnCollisionEnter(const Collision& collision) {
  if (collision.collider.object().HasTag("MainCamera")) killPlayer();
  hit();
}

void LaserProjectile::killPlayer() {
  if (PlayerController::Instance) PlayerController::Instance->Die();
  // Ends the attack of the statue that fired, which goes back to its sweep unless it is inactive.
  if (StatueMain) StatueMain->AttackMode(false);
}

void LaserProjectile::hit() {
  if (Object* burst =
          VFX_Hit ? VFX_Hit->Instantiate(object().position(), object().rotation()) : nullptr) {
    const auto* particles = burst->GetComponent<ParticleSystem>();
    // The burst is an object of its own and needs its own removal. Without a particle system the
    // delay is 0.
    Destroy(burst, particles ? particles->duration : 0);
  }
  DestroyAfterSFX();
  hasHit = true;
}

void LaserProjectile::DestroyAfterSFX() {
  if (rb) {
    // With gravity off and the body kinematic, the bolt stays where it struck while the sound
    // plays.
    rb->SetUseGravity(false);
    rb->SetKinematic(true);
    rb->SetVelocity(kZero);
    rb->SetAngularVelocity(kZero);
  }
  // Only the children are switched off. The bolt's own object has to stay active, because its
  // audio source is about to play from there.
  for (Object* part : object().children()) part->SetActive(false);
  playSFX(StatueManager ? StatueManager->GetRandomProjectileHitSound() : nullptr, true);
}

void LaserProjectile::playSFX(AudioClip* clip, bool destroyAfter) {
  if (audioSrc && clip) {
    audioSrc->SetPitch(Random().Range(kLowestHitPitch, kHighestHitPitch));
    SoundManager::PlayClip(audioSrc, clip);
  }
  // Outside the check above on purpose of order: the bolt must go even when nothing can be played,
  // and with no clip the delay is 0.
  if (destroyAfter) Destroy(&object(), clip ? clip->length() : 0);
}

void LaserProjectile::playOneShotSFX(AudioClip* clip) {
  if (!clip || !audioSrc || !SoundManager::Instance) return;
  // The sound plays from a copy with its own timed removal, so destroying the bolt does not stop
  // it.
  GvrAudioSource& source = audioSrc->SpawnOneShotCopy();
  SoundManager::Instance->PlayOneShotSoundEffect(&source, clip);
  Destroy(&source.object(), clip->length());
}

}  // namespace lodestone
