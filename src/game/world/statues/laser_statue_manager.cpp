/*
 * Gathers the laser statues in its hierarchy and treats them as one group: reads how far a sweep
 * has got, sets the sweeps to a common point, resets the statues and picks sounds at random from
 * shared lists. Start builds the list that the other methods walk, and each of them tests an entry
 * before using it.
 */
#include "game/world/statues/laser_statue_manager.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/random.h"
#include "game/world/statues/laser_statue.h"

namespace lodestone {

LODESTONE_REGISTER(LaserStatueManager);

void LaserStatueManager::Describe(Type<LaserStatueManager>& type) {
  type.Field("Statues", &LaserStatueManager::Statues);
  type.Field("SFX_HeadExplode", &LaserStatueManager::SFX_HeadExplode);
  type.Field("SFX_Shoot", &LaserStatueManager::SFX_Shoot);
  type.Field("SFX_ProjectileHit", &LaserStatueManager::SFX_ProjectileHit);
  type.Method("GetAnimationTime", &LaserStatueManager::GetAnimationTime);
  type.Method("SyncStatueAnimations", &LaserStatueManager::SyncStatueAnimations);
  type.Method("ResetAllStatues", &LaserStatueManager::ResetAllStatues);
  type.Method("defaultScanAnimClip", &LaserStatueManager::defaultScanAnimClip);
  type.Method("GetRandomShootSound", &LaserStatueManager::GetRandomShootSound);
  type.Method("GetRandomProjectileHitSound", &LaserStatueManager::GetRandomProjectileHitSound);
}

void LaserStatueManager::Start() {
  // Entries that content put in the list are dropped here; the hierarchy alone decides.
  Statues.clear();
  for (LaserStatue* statue : object().GetComponentsInChildren<LaserStatue>()) {
    Statues.emplace_back(statue);
    // A statue that already names a manager keeps it.
    if (!statue->StatueManager) statue->StatueManager = this;
  }
}

// The first statue speaks for the group: SyncStatueAnimations looks up this name on each statue
// and passes over those without such a state.
std::string_view LaserStatueManager::defaultScanAnimClip() const {
  return !Statues.empty() && Statues.front() ? Statues.front()->scanningAnimClip()
                                             : LaserStatue::kDefaultScanClip;
}

float LaserStatueManager::GetAnimationTime() const {
  for (const LaserStatue* statue : Statues) {
    Animation* animation = statue ? statue->ScanningAnimation.get() : nullptr;
    if (!animation || !animation->isPlaying()) continue;
    const AnimationState* sweep =
        animation->clip ? animation->defaultState() : animation->State(defaultScanAnimClip());
    if (!sweep) continue;
    // A reversed statue is counted from the other end: with a sweep of length 4 at time 1 the
    // result is 3. This is a time along the clip, not the 0 to 1 that SyncStatueAnimations takes.
    return statue->ReverseScanningAnimation ? sweep->length() - sweep->time : sweep->time;
  }
  return 0;
}

void LaserStatueManager::SyncStatueAnimations(float normalizedTime) {
  for (const LaserStatue* statue : Statues) {
    if (!statue || !statue->ScanningAnimation) continue;
    AnimationState* sweep = statue->ScanningAnimation->State(defaultScanAnimClip());
    if (sweep) sweep->SetNormalizedTime(Clamp01(normalizedTime));
  }
}

void LaserStatueManager::ResetAllStatues() {
  for (LaserStatue* statue : Statues) {
    if (statue) statue->Reset();
  }
}

AudioClip* LaserStatueManager::GetRandomShootSound() const { return Random().Pick(SFX_Shoot); }

AudioClip* LaserStatueManager::GetRandomProjectileHitSound() const {
  return Random().Pick(SFX_ProjectileHit);
}

}  // namespace lodestone
