/*
 * Turns contacts with objects of one tag into a hold and its release. The four contact callbacks
 * all end in `Hold`, and `Trigger` decides which pair of them is heard, so a contact is not
 * handled as both kinds.
 */
#include "game/world/animation/pause_animation_on_collision.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/physics/collision.h"
#include "game/world/gates/gate.h"

namespace lodestone {

LODESTONE_REGISTER(PauseAnimationOnCollision);

void PauseAnimationOnCollision::Describe(Type<PauseAnimationOnCollision>& type) {
  using Self = PauseAnimationOnCollision;
  type.Field("AnimationComponent", &Self::AnimationComponent);
  type.Field("AnimatorComponent", &Self::AnimatorComponent);
  type.Field("GateComponent", &Self::GateComponent);
  type.Field("defaultAnimationSpeed", &Self::defaultAnimationSpeed);
  type.Field("Trigger", &Self::Trigger);
  type.Field("Tag", &Self::Tag);
  type.Method("animClipName", &Self::animClipName);
}

// Empty when there is no animation or it has no clip.
std::string_view PauseAnimationOnCollision::animClipName() const {
  if (!AnimationComponent || !AnimationComponent->clip) return {};
  return AnimationComponent->clip->name();
}

void PauseAnimationOnCollision::OnCollisionEnter(const Collision& collision) {
  if (!Trigger) Hold(collision.collider, true);
}

void PauseAnimationOnCollision::OnCollisionExit(const Collision& collision) {
  if (!Trigger) Hold(collision.collider, false);
}

void PauseAnimationOnCollision::OnTriggerEnter(Collider& other) {
  if (Trigger) Hold(other, true);
}

void PauseAnimationOnCollision::OnTriggerExit(Collider& other) {
  if (Trigger) Hold(other, false);
}

void PauseAnimationOnCollision::Hold(const Collider& other, bool hold) {
  // An empty `Tag` is matched as "Untagged", so it does not mean that every object counts.
  if (!other.object().HasTag(Tag.empty() ? "Untagged" : Tag.c_str())) return;
  // A gate takes precedence: the clip and the animator are then left alone, even if they are set.
  if (GateComponent) return GateComponent->PauseAnimation(hold);

  // Release sets the configured speed, not the one from before the hold, so a speed changed
  // elsewhere is lost.
  const float speed = hold ? 0 : defaultAnimationSpeed;
  if (AnimationState* state = AnimationComponent ? AnimationComponent->defaultState() : nullptr) {
    state->speed = speed;
  }
  if (AnimatorComponent) AnimatorComponent->speed = speed;
}

}  // namespace lodestone
