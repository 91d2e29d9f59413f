/*
 * Keeps the list of buffalo in which other code looks for the nearest one, counts the followers or
 * sets one charging. `Awake` completes the list once, and the queries then pass over entries that
 * have become empty.
 */
#include "game/world/creatures/buffalo_manager.h"

#include "engine/audio/audio_clip.h"
#include "game/world/creatures/buffalo_controller.h"

namespace lodestone {
namespace {

using enum BuffaloController::BuffaloState;

// A buffalo 1000 units away or farther is not found.
constexpr float kSearchLimit = 1000;

}  // namespace

LODESTONE_REGISTER(BuffaloManager);

void BuffaloManager::Describe(Type<BuffaloManager>& type) {
  type.Field("debug", &BuffaloManager::debug);
  type.Field("Buffalo", &BuffaloManager::Buffalo);
  type.Field("UnrollSFX", &BuffaloManager::UnrollSFX);
  type.Field("ChargeLoopSFX", &BuffaloManager::ChargeLoopSFX);
  type.Field("FootstepSFX", &BuffaloManager::FootstepSFX);
  type.Field("IdleSFX", &BuffaloManager::IdleSFX);
  type.Field("ScreamSFX", &BuffaloManager::ScreamSFX);
  type.Field("ShakeSFX", &BuffaloManager::ShakeSFX);
  type.Method("FindNearestBuffalo", &BuffaloManager::FindNearestBuffalo);
  type.Method("TellNearestBuffaloToChargeAt", &BuffaloManager::TellNearestBuffaloToChargeAt);
  type.Method("NumberOfBuffaloInFollowState", &BuffaloManager::NumberOfBuffaloInFollowState);
}

void BuffaloManager::Awake() {
  if (Instance) return Destroy(this);
  Instance = this;
  if (!Buffalo.empty()) return;
  for (const Object* body : Object::FindAllWithTag("Buffalo00")) {
    // The tagged object is a child, and the controller sits on its parent. Tagged objects without
    // such a parent are left out.
    auto* buffalo = body->parent() ? body->parent()->GetComponent<BuffaloController>() : nullptr;
    if (buffalo) Buffalo.emplace_back(buffalo);
  }
}

BuffaloController* BuffaloManager::FindNearestBuffalo(Vec3 pos) const {
  BuffaloController* nearest = nullptr;
  float limit = kSearchLimit;
  for (BuffaloController* buffalo : Buffalo) {
    // An empty entry gets an infinite distance, which can never be below the limit.
    const float distance = buffalo ? Distance(buffalo->object().position(), pos) : kInfinity;
    if (distance < limit) {
      nearest = buffalo;
      limit = distance;
    }
  }
  return nearest;
}

void BuffaloManager::TellNearestBuffaloToChargeAt(Object* obj) {
  const auto isBusy = [](const BuffaloController* buffalo) {
    return buffalo && (buffalo->State == kFollow || buffalo->State == kCharge);
  };
  if (!obj || std::ranges::any_of(Buffalo, isBusy)) return;
  BuffaloController* nearest = FindNearestBuffalo(obj->position());
  // If the nearest one is inactive nobody charges, as the next nearest is not tried. The buffalo
  // itself may still turn the order into a wander when the artifact is not loose.
  if (nearest && nearest->object().activeInHierarchy()) nearest->SwitchBuffaloState(kCharge);
}

int BuffaloManager::NumberOfBuffaloInFollowState() const {
  return static_cast<int>(std::ranges::count_if(Buffalo, [](const BuffaloController* buffalo) {
    return buffalo && buffalo->State == kFollow;
  }));
}

}  // namespace lodestone
