/*
 * Attaches the player's rig to the deck on entry and frees it on exit, and tells the boat to start
 * or stop. The rig's parent is itself the record of who is aboard, and the boat reads it through
 * `PlayerParented`.
 */
#include "game/world/boat/boat_trigger.h"

#include "engine/physics/collider.h"
#include "game/player/player_controller.h"
#include "game/world/boat/boat_controller.h"

namespace lodestone {

LODESTONE_REGISTER(BoatTrigger);
void BoatTrigger::Describe(Type<BoatTrigger>& type) {
  type.Field("Boat", &BoatTrigger::Boat);
  type.Field("BoatParent", &BoatTrigger::BoatParent);
  type.Method("PlayerParented", &BoatTrigger::PlayerParented);
  type.Method("parentPlayer", &BoatTrigger::parentPlayer);
  type.Method("moveBoat", &BoatTrigger::moveBoat);
}

Object* BoatTrigger::playerRig() {
  return PlayerController::Instance ? PlayerController::Instance->PlayerRigTransform.get()
                                    : nullptr;
}

bool BoatTrigger::PlayerParented() const {
  // The check of `BoatParent` matters: a rig without a parent would otherwise equal an unset deck.
  return playerRig() && BoatParent && BoatParent == playerRig()->parent();
}

void BoatTrigger::parentPlayer(bool parent) {
  Object* rig = playerRig();
  if (!rig) return;
  if (parent) {
    if (!PlayerParented()) rig->SetParent(&*BoatParent);
    return;
  }
  // Detaches the rig only from this deck. A rig that hangs on another object keeps its parent and
  // is not made persistent.
  if (PlayerParented()) rig->SetParent(nullptr);
  if (!rig->parent()) rig->MakePersistent();
}

void BoatTrigger::moveBoat(bool move) { Boat->StartMovement(move); }

void BoatTrigger::OnTriggerEnter(Collider& other) {
  if (!other.object().HasTag("Player")) return;
  // Parent first, since the boat refuses to start until the rig is on the deck.
  parentPlayer(true);
  moveBoat(true);
}

void BoatTrigger::OnTriggerExit(Collider& other) {
  if (!other.object().HasTag("Player")) return;
  // Free the rig first, or `SlowDown` would still find the player aboard and end without braking.
  parentPlayer(false);
  moveBoat(false);
}

// No exit comes from a volume that is switched off, and the rig must not be switched off with it.
void BoatTrigger::OnDisable() {
  if (PlayerParented()) parentPlayer(false);
}

}  // namespace lodestone
