/*
 * On each stay contact with an object tagged "Player", resets the timer on the cloud's parent,
 * then adds fuel.
 */
#include "game/artifact/props/gas_cloud.h"

#include "engine/physics/collider.h"
#include "game/framework/timer.h"
#include "game/player/player_controller.h"

namespace lodestone {

LODESTONE_REGISTER(GasCloud);

void GasCloud::Describe(Type<GasCloud>& type) {
  type.Field("AddToGas", &GasCloud::AddToGas);
  type.Method("SetScale", &GasCloud::SetScale);
}

void GasCloud::OnTriggerStay(Collider& other) {
  if (!other.object().HasTag("Player")) return;
  plantParent = object().parent();
  if (Timer* timer = plantParent ? plantParent->GetComponent<Timer>() : nullptr)
    timer->ResetTimer();
  playerContr = other.GetComponent<PlayerController>();
  // A full tank gains nothing, though the timer was still reset. At 160 per second, a step of 0.02
  // seconds adds 3.2.
  if (playerContr && playerContr->JetpackFuel < playerContr->JetpackFuelMax) {
    playerContr->JetpackFuel += AddToGas * Time::delta();
  }
}

}  // namespace lodestone
