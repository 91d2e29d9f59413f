/*
 * Switches its object off once it touches a trigger volume placed at the last point of its path.
 * Awake finds the mover and path and places the volume, and OnTriggerEnter tests whether the
 * contact counts as an arrival. If the path changes later, UpdateTriggerPosition has to be called
 * again. Checkpoints keep distance, speed and the active flag unless KeepsOwnState says no.
 */
#include "game/world/riders/disable_on_spline_end.h"

#include "engine/paths/path_mover.h"
#include "engine/physics/collider.h"
#include "game/world/riders/change_splines.h"
#include "game/world/riders/path_end.h"

namespace lodestone {
namespace {

// Checkpoint slots.
constexpr size_t kDistanceFloat = 0;
constexpr size_t kSpeedFloat = 1;
constexpr size_t kActiveBool = 0;

}  // namespace

LODESTONE_REGISTER(DisableOnSplineEnd);
void DisableOnSplineEnd::Describe(Type<DisableOnSplineEnd>& type) {
  type.Field("MoveAlongPath", &DisableOnSplineEnd::MoveAlongPath);
  type.Field("SplinePath", &DisableOnSplineEnd::SplinePath);
  type.Field("DisableTrigger", &DisableOnSplineEnd::DisableTrigger);
  type.Field("NoMoveAlongPathWithSpeed", &DisableOnSplineEnd::NoMoveAlongPathWithSpeed);
  type.Field("DontCheckpoint", &DisableOnSplineEnd::DontCheckpoint);
  type.Field("hasChangeSplinesComponent", &DisableOnSplineEnd::hasChangeSplinesComponent);
  type.Method("UpdateTriggerPosition", &DisableOnSplineEnd::UpdateTriggerPosition);
}

void DisableOnSplineEnd::CheckPointSave(ComponentCheckPointData& data) {
  if (!KeepsOwnState()) return;
  data.boolData[kActiveBool] = object().activeSelf();
  if (!MoveAlongPath) return;
  data.floatData[kDistanceFloat] = MoveAlongPath->distance();
  data.floatData[kSpeedFloat] = MoveAlongPath->speed;
}

void DisableOnSplineEnd::CheckPointLoad(const ComponentCheckPointData* data) {
  if (!data || !KeepsOwnState()) return;
  if (MoveAlongPath) {
    MoveAlongPath->SetDistance(data->floatData[kDistanceFloat]);
    MoveAlongPath->speed = data->floatData[kSpeedFloat];
  }
  // A rider switched off after the save comes back here, once its distance and speed are restored.
  object().SetActive(data->boolData[kActiveBool]);
}

void DisableOnSplineEnd::UpdateTriggerPosition() {
  if (DisableTrigger && SplinePath) DisableTrigger->SetPosition(SplinePath->lastPoint());
}

void DisableOnSplineEnd::Awake() {
  FindRide();
  UpdateTriggerPosition();
}

void DisableOnSplineEnd::OnTriggerEnter(Collider& other) {
  if (!enabled() || DisableTrigger != &other.object()) return;
  // With NoMoveAlongPathWithSpeed the contact alone is enough. Otherwise mover and path must both
  // be there, and the path not overrun.
  const bool arrived = NoMoveAlongPathWithSpeed ||
                       (MoveAlongPath && SplinePath && !HasOverrun(*MoveAlongPath, *SplinePath));
  if (arrived) object().SetActive(false);
}

void DisableOnSplineEnd::FindRide() {
  if (!MoveAlongPath && !NoMoveAlongPathWithSpeed) MoveAlongPath = GetComponent<PathSpeedMover>();
  if (!MoveAlongPath) return;
  const ChangeSplines* chain = GetComponent<ChangeSplines>();
  hasChangeSplinesComponent = chain != nullptr;
  // On a chain the ride ends with the last path, not the one being ridden now: with three paths
  // the volume belongs at the end of the third.
  const Path* last = chain && !chain->Paths.empty() ? chain->Paths.back() : MoveAlongPath->path;
  if (!SplinePath && last) SplinePath = last->GetComponent<CardinalPath>();
}

bool DisableOnSplineEnd::KeepsOwnState() {
  if (!awoken()) FindRide();  // Checkpoints also reach riders that have never been active.
  // ChangeSplines already saves distance and speed along with its path index. The active flag is
  // then left out too.
  return !DontCheckpoint && !hasChangeSplinesComponent;
}

}  // namespace lodestone
