/*
 * Pairs each listed object with its LookingGlassObject at the start, switches them off after a
 * short delay if asked to, and from then on lets the player's entering and leaving drive visOn.
 */
#include "game/artifact/reveal/lg_vis_trigger.h"

#include "engine/physics/collider.h"
#include "game/artifact/reveal/looking_glass_object.h"

namespace lodestone {

LODESTONE_REGISTER(LG_Vis_Trigger);

void LG_Vis_Trigger::Describe(Type<LG_Vis_Trigger>& type) {
  type.Field("DisableVisObjectsOnStart", &LG_Vis_Trigger::DisableVisObjectsOnStart);
  type.Field("VisObjects", &LG_Vis_Trigger::VisObjects);
  type.Method("visOn", &LG_Vis_Trigger::visOn);
}

void LG_Vis_Trigger::Start() {
  for (const Handle<Object>& listed : VisObjects) {
    const auto same = [&](const auto& entry) { return entry.first == listed; };
    // Empty handles and repeats are left out, so the GetComponent below has an object to work on.
    if (!listed || std::ranges::any_of(visObjectDict, same)) continue;
    visObjectDict.emplace_back(listed, listed->GetComponent<LookingGlassObject>());
  }
  if (DisableVisObjectsOnStart) StartRoutine(DisableAllSoon());
}

Routine LG_Vis_Trigger::DisableAllSoon() {
  constexpr float kDelay = 0.1f;
  co_await Seconds(kDelay);
  for (const auto& [listed, hidden] : visObjectDict) {
    if (listed) listed->SetActive(false);
  }
}

void LG_Vis_Trigger::OnTriggerEnter(Collider& other) {
  if (other.object().HasTag("Player")) visOn(true);
}

void LG_Vis_Trigger::OnTriggerExit(Collider& other) {
  if (other.object().HasTag("Player")) visOn(false);
}

void LG_Vis_Trigger::visOn(bool on) {
  for (const auto& [listed, hidden] : visObjectDict) {
    // `hidden` was found on `listed`, so testing it covers both. Discovered objects, and those
    // without a LookingGlassObject, keep the state they are in.
    if (hidden && !hidden->Discovered) listed->SetActive(on);
  }
}

}  // namespace lodestone
