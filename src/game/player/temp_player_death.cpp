/*
 * Remembers where the tagged player stood at the start and moves the player back there on contact,
 * unless the crusher's animation state makes the touch harmless.
 */
#include "game/player/temp_player_death.h"

#include "engine/physics/collider.h"
#include "game/world/crushers/animation_delay.h"

namespace lodestone {

LODESTONE_REGISTER(TempPlayerDeath);

void TempPlayerDeath::Describe(Type<TempPlayerDeath>& type) {
  type.Field("playerSpawnPos", &TempPlayerDeath::playerSpawnPos);
  type.Field("doesRetract", &TempPlayerDeath::doesRetract);
}

void TempPlayerDeath::Start() {
  player = Object::FindWithTag("Player");
  // Overrides a position set in content whenever a player is found.
  if (player) playerSpawnPos = player->position();
  animDelayComp = GetComponent<AnimationDelay>();
}

void TempPlayerDeath::OnTriggerEnter(Collider& other) {
  if (!player || !other.object().HasTag("Player")) return;
  // Without `doesRetract` or an `AnimationDelay` there is no harmless phase, and each touch
  // counts.
  const AnimationDelay* crusher = doesRetract ? animDelayComp.get() : nullptr;
  if (crusher && (crusher->RetractingBack() || crusher->isAnimPaused)) return;
  player->SetPosition(playerSpawnPos);
}

}  // namespace lodestone
