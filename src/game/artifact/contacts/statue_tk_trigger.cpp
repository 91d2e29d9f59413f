/*
 * Tracks which object sits in a statue's head socket. When that object leaves the trigger, its
 * body is set free to fall, the socket closes and the statue is deactivated; Reset opens the
 * socket again.
 */
#include "game/artifact/contacts/statue_tk_trigger.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/world/statues/laser_statue.h"

namespace lodestone {

LODESTONE_REGISTER(StatueTKTrigger);

void StatueTKTrigger::Describe(Type<StatueTKTrigger>& type) {
  type.Field("StatueMain", &StatueTKTrigger::StatueMain);
  type.Field("StatueHead", &StatueTKTrigger::StatueHead);
  type.Field("HeadAttached", &StatueTKTrigger::HeadAttached);
  type.Method("Reset", &StatueTKTrigger::Reset);
}

void StatueTKTrigger::Start() {
  TakeHead(StatueHead);
  if (!StatueMain) StatueMain = object().GetComponentInParent<LaserStatue>();
}

void StatueTKTrigger::OnTriggerEnter(Collider& other) {
  if (StatueHead || !other.object().HasTag("TKObject")) return;
  TakeHead(&other.object());
  HeadAttached = true;
}

void StatueTKTrigger::OnTriggerExit(Collider& other) {
  // Other objects may pass through the volume without effect.
  if (StatueHead != &other.object()) return;
  if (headRB) {
    headRB->SetUseGravity(true);
    headRB->SetKinematic(false);
  }
  // StatueHead still names the pulled head, and the socket's collider is now off, so no other
  // object is taken as the head before Reset.
  SetAttached(false);
  if (StatueMain) StatueMain->DeActivate();
}

void StatueTKTrigger::Reset() {
  SetAttached(true);
  if (StatueMain) TakeHead(StatueMain->StatueHeadTransform);
}

// Sets the head and its body together, so that headRB does not belong to an earlier head.
void StatueTKTrigger::TakeHead(Object* head) {
  StatueHead = head;
  headRB = head ? head->GetComponent<Rigidbody>() : nullptr;
}

void StatueTKTrigger::SetAttached(bool attached) {
  HeadAttached = attached;
  if (Collider* socket = GetComponent<Collider>()) socket->SetEnabled(attached);
}

}  // namespace lodestone
