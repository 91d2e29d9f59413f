/*
 * Kills the player who enters an active zone; IsPlayer is false without a player, so Instance is
 * set when Die is called.
 */
#include "game/player/kill_zone.h"

#include "engine/physics/collider.h"
#include "game/player/player_controller.h"

namespace lodestone {

LODESTONE_REGISTER(KillZone);

void KillZone::Describe(Type<KillZone>& type) { type.Field("active", &KillZone::active); }

void KillZone::OnTriggerEnter(Collider& other) {
  if (active && PlayerController::IsPlayer(other)) PlayerController::Instance->Die();
}

}  // namespace lodestone
