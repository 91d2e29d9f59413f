// What a guardian statue sees, and how it charges and fires.

#include "engine/audio/audio_clip.h"
#include "engine/content/template.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/artifact/throwable.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"
#include "game/player/player_controller.h"
#include "game/world/statues/laser_projectile.h"
#include "game/world/statues/laser_statue.h"
#include "game/world/statues/laser_statue_manager.h"

namespace lodestone {
namespace {

constexpr float kSightRange = 30;
/// After following the artifact, a statue ignores it for this long.
constexpr float kArtifactLockout = 5;
constexpr float kUnchargedScale = 0.25f;
constexpr float kLowestShotPitch = 0.5f, kHighestShotPitch = 1.5f;

}  // namespace

void LaserStatue::Update() {
  if (Inactive) return;
  // Runs before the flags below are read, because a shot can end the attack and clear
  // followingPlayer in the same frame.
  if (attack) Charge();
  if (followingPlayer) {
    FaceHorizontally(playerTransform);
  } else if (CanFollowArtifact && followingArtifact) {
    TrackArtifact();
  }
}

void LaserStatue::Charge() {
  attackTimer += Time::delta();
  if (attackTimer >= AttackTime) {
    attackPlayer();
    // Any time beyond AttackTime is dropped, so each charge starts from exactly 0.
    attackTimer = 0;
  }
  // With an AttackTime of 3 and the timer at 1.5 the charge is 0.5: the effect is at 0.25 + 0.75 *
  // 0.5 = 0.625 of full size, and the indicator has shrunk to half.
  const float charge = DivideOr(attackTimer, AttackTime, 0);
  if (VFX_LaserCharge) VFX_LaserCharge->SetLocalScale(kOne * Lerp(kUnchargedScale, 1, charge));
  if (ShootTimerIndicator) ShootTimerIndicator->SetLocalScale(Lerp(kOne, kZero, charge));
}

void LaserStatue::TrackArtifact() {
  FaceHorizontally(artifactTransform);
  // While the player holds the artifact, it gives them away if their head is in sight. If it is
  // not, CheckPlayer ends the following at once through ReturnToScanning.
  if (ArtifactThrowable && ArtifactThrowable->PlayerHolding()) CheckPlayer(playerTransform);
  // That check may have turned the statue on the player, and the timer must not call it off.
  if (!followingArtifact) return;
  artifactFollowTimer += Time::delta();
  if (artifactFollowTimer >= ArtifactFollowTime) ReturnToScanning();
}

void LaserStatue::FaceHorizontally(const Object* target) {
  if (!target || !StatueHeadTransform) return;
  const Vec3 at = target->position();
  // Aiming at the head's own height keeps it from tilting up or down.
  StatueHeadTransform->LookAt({at.x, StatueHeadTransform->position().y, at.z});
}

void LaserStatue::CheckPlayer(Object*) {
  // The sight test uses the main camera's object, looked up once and then kept; the argument is
  // ignored.
  if (!playerTransform && Camera::main()) playerTransform = Camera::main()->object();
  if (playerIsInSight() && !playerIsDead()) {
    // Also resets the timer, so a further successful check during an attack starts the charge
    // again from 0.
    AttackMode(true);
    playLaserChargeSound();
    followingPlayer = true;
    followingArtifact = false;
  } else if (attack) {
    AttackMode(false);
  } else if (followingArtifact) {
    ReturnToScanning();
  }
}

void LaserStatue::CheckArtifact(Object* artifact) {
  if (!CanFollowArtifact || followingPlayer || !artifact) return;
  // If following ended at 12 seconds, the artifact is ignored up to and including 17. A time of 0
  // skips the test.
  if (artifactLastFollowTime > 0 && Time::now() - artifactLastFollowTime <= kArtifactLockout)
    return;
  // Set before the sight test, which reads it. The first artifact met is kept from then on.
  if (!artifactTransform) artifactTransform = artifact;
  if (!ArtifactThrowable) ArtifactThrowable = artifact->GetComponentInParent<Throwable>();
  if (!artifactIsInSight()) return;

  followingArtifact = true;
  artifactFollowTimer = 0;
  // Stops the scan collider too, which is why it is enabled again afterwards.
  Scan(false, 0);
  if (ScanCollider) ScanCollider->SetEnabled(true);  // The player can still be noticed.
}

bool LaserStatue::SeesHeadFrom(Vec3 eye) const {
  if (!StatueHeadTransform) return false;
  // The ray runs from the eye to the head, and only its first hit counts, so anything else on the
  // tested layers in between blocks the view.
  const auto hit = Physics::Raycast({eye, StatueHeadTransform->position() - eye}, kSightRange,
                                    IgnoreRaycastLayers);
  if (!hit) return false;
  const Object& met = hit->collider->object();
  return met.HasTag("GuardianStatue") || met.name().find("statueHead") != std::string::npos;
}

bool LaserStatue::playerIsInSight() {
  // A broken statue stops here, before the charge sound can start.
  if (!playerTransform || Broken || !SeesHeadFrom(playerTransform->position())) return false;
  playLaserChargeSound();
  return true;
}

bool LaserStatue::artifactIsInSight() const {
  return artifactTransform && SeesHeadFrom(artifactTransform->position());
}

bool LaserStatue::playerIsDead() const {
  const PlayerController* player = PlayerController::Instance;
  return player && player->CurState() == PlayerController::State::kDead;
}

void LaserStatue::AttackMode(bool attacking) {
  attack = attacking;
  attackTimer = 0;
  if (attacking) {
    Scan(false, 0);
  } else if (!Inactive) {  // A bolt can still land after its statue has been put out of action.
    // Drops both targets as well, since ReturnToScanning clears the two following flags.
    ReturnToScanning();
  }
  // Comes last because a sweep that starts switches this object off, and an attack needs it on.
  if (LaserVFXParent) LaserVFXParent->SetActive(attacking);
}

// Needs LaserShootPoint whenever there is a target; FireBolt checks it before calling.
Vec3 LaserStatue::Aim() const {
  const Object* target = Broken ? BrokenLaserTarget : playerTransform;
  // With no target the bolt goes along the statue's own forward axis, whichever way its head is
  // turned.
  return target ? Normalized(target->position() - LaserShootPoint->position()) : object().forward();
}

void LaserStatue::attackPlayer() {
  if (VFX_LaserBurst) VFX_LaserBurst->Play();
  // Stopped before the sight test at the end, which starts the sound again for the next charge if
  // the player is still visible.
  stopLaserChargeSound();
  playShootSound();
  FireBolt();
  // A broken statue is exempt: playerIsInSight is false for it at all times, so it would otherwise
  // stop after one shot.
  if (!Broken && !playerIsInSight()) AttackMode(false);
}

void LaserStatue::FireBolt() {
  if (!LaserProjectileTemplate || !LaserShootPoint) return;
  const Object* spawned =
      LaserProjectileTemplate->Instantiate(LaserShootPoint->position(), LookRotation(Aim()));
  LaserProjectile* bolt = spawned ? spawned->GetComponent<LaserProjectile>() : nullptr;
  if (!bolt) return;
  // The bolt turns Speed into a velocity in its Start, so the value has to be in place before that
  // runs.
  bolt->Speed = ProjectileSpeed;
  bolt->StatueManager = StatueManager;
  // Lets the bolt call off this statue's attack when it kills the player.
  bolt->StatueMain = this;
}

void LaserStatue::playSound(AudioClip* clip, GvrAudioSource* source, bool shouldLoop) {
  SoundManager::PlayClip(source, clip, gvrVolume, shouldLoop);
}

void LaserStatue::playShootSound() {
  if (!PrimaryAudioSource || !StatueManager) return;
  AudioClip* clip = StatueManager->GetRandomShootSound();
  PrimaryAudioSource->SetPitch(Random().Range(kLowestShotPitch, kHighestShotPitch));
  playSound(clip, PrimaryAudioSource, false);
}

void LaserStatue::playLaserChargeSound() { SoundManager::PlayClip(ChargeAudioSource, SFX_Charge); }

void LaserStatue::stopLaserChargeSound() {
  if (ChargeAudioSource && ChargeAudioSource->isPlaying()) ChargeAudioSource->Stop();
}

void LaserStatue::PlayDestroySound() {
  if (StatueManager) playSound(StatueManager->SFX_HeadExplode, PrimaryAudioSource, false);
}

void LaserStatue::PlayHeadExplodeVFX() {
  if (!VFX_HeadExplode || !StatueHeadTransform) return;
  // The effect is moved to wherever the head is now, so it need not be attached to it.
  VFX_HeadExplode->object().SetPosition(StatueHeadTransform->position());
  VFX_HeadExplode->Play();
}

}  // namespace lodestone
