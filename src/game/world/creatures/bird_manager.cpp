/*
 * Supplies the birds with random talk, death and flap clips through one shared `Instance`, from
 * lists that content fills.
 */
#include "game/world/creatures/bird_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/random.h"

namespace lodestone {

LODESTONE_REGISTER(BirdManager);

void BirdManager::Describe(Type<BirdManager>& type) {
  type.Field("OilSplashSFX", &BirdManager::OilSplashSFX);
  type.Field("DeathSFX", &BirdManager::DeathSFX);
  type.Field("TalkSFX", &BirdManager::TalkSFX);
  type.Field("WingFlapSFX", &BirdManager::WingFlapSFX);
}

void BirdManager::Awake() {
  // A second manager destroys itself, so the lists of the one that woke first stay in use.
  if (Instance) return Destroy(this);
  Instance = this;
}

AudioClip* BirdManager::GetRandomTalkSound() const { return Random().Pick(TalkSFX); }

AudioClip* BirdManager::GetRandomDeathSound() const { return Random().Pick(DeathSFX); }

AudioClip* BirdManager::GetRandomFlapSound() const { return Random().Pick(WingFlapSFX); }

}  // namespace lodestone
