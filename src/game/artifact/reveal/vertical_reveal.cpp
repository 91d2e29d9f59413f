/*
 * Gathers the AnimationDelay components once at the start, switches them off, and switches them on
 * together when the player enters.
 */
#include "game/artifact/reveal/vertical_reveal.h"

#include "engine/physics/collider.h"
#include "game/world/crushers/animation_delay.h"

namespace lodestone {

LODESTONE_REGISTER(VerticalReveal);

void VerticalReveal::Describe(Type<VerticalReveal>& type) {
  type.Method("Trigger", &VerticalReveal::Trigger);
  type.Method("EnableAnimationDelay", &VerticalReveal::EnableAnimationDelay);
  type.Method("DisableAnimationDelay", &VerticalReveal::DisableAnimationDelay);
}

void VerticalReveal::Start() {
  // Delays added below the object later are not in this list and are not switched.
  const std::vector<AnimationDelay*> found = object().GetComponentsInChildren<AnimationDelay>();
  animDelayComps.assign(found.begin(), found.end());
  DisableAnimationDelay();
}

// Nothing here reacts to the player leaving, so the delays stay on until DisableAnimationDelay is
// called.
void VerticalReveal::OnTriggerEnter(Collider& other) {
  if (other.object().HasTag("Player")) EnableAnimationDelay();
}

void VerticalReveal::SwitchDelays(bool enabled) {
  for (AnimationDelay* delay : animDelayComps) {
    // A handle is empty once its component is gone.
    if (delay) delay->SetEnabled(enabled);
  }
}

}  // namespace lodestone
