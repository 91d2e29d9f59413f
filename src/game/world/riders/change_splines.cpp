/*
 * Carries a rider along a list of paths by giving its mover the next one when it touches the
 * trigger volume. Awake joins the paths and sets the volume at the end of the first.
 * OnTriggerEnter decides whether a contact counts, switchToNextPath advances currentPath, and
 * resetMoveOnPath hands path, distance and speed to the mover. On circular paths Update grants the
 * switch only in the last round. Checkpoints restore a ride through the same resetMoveOnPath.
 */
#include "game/world/riders/change_splines.h"

#include "engine/paths/path_mover.h"
#include "engine/physics/collider.h"
#include "game/world/riders/path_end.h"

namespace lodestone {
namespace {

// Checkpoint slots.
constexpr size_t kPathInt = 0;
constexpr size_t kDistanceFloat = 0;
constexpr size_t kSpeedFloat = 1;
// Slots count separately for each type of data, so the zeros do not clash. Saving and loading must
// use the same ones.
constexpr size_t kAllowChangingBool = 0;

}  // namespace

LODESTONE_REGISTER(ChangeSplines);
void ChangeSplines::Describe(Type<ChangeSplines>& type) {
  type.Field("MoveAlongPath", &ChangeSplines::MoveAlongPath);
  type.Field("Paths", &ChangeSplines::Paths);
  type.Field("ChangePathTrigger", &ChangeSplines::ChangePathTrigger);
  type.Field("CircularPathLoops", &ChangeSplines::CircularPathLoops);
  type.Field("AllowPathChanging", &ChangeSplines::AllowPathChanging);
  type.Field("currentPath", &ChangeSplines::currentPath);
  type.Field("onCircularpath", &ChangeSplines::onCircularpath);
  type.Method("EnablePathChanging", &ChangeSplines::EnablePathChanging);
  type.Method("UpdateChangePathsTrigger", &ChangeSplines::UpdateChangePathsTrigger);
  type.Method("ReconnectPaths", &ChangeSplines::ReconnectPaths);
}

void ChangeSplines::CheckPointSave(ComponentCheckPointData& data) {
  data.intData[kPathInt] = currentPath;
  data.boolData[kAllowChangingBool] = AllowPathChanging;
  if (!FindMover()) return;
  data.floatData[kDistanceFloat] = MoveAlongPath->distance();
  data.floatData[kSpeedFloat] = MoveAlongPath->speed;
}

void ChangeSplines::CheckPointLoad(const ComponentCheckPointData* data) {
  // Everything is checked before anything changes, because resetMoveOnPath uses path and mover
  // unchecked. It picks the path by currentPath, which therefore has to be set first.
  if (!data || !PathAt(data->intData[kPathInt]) || !FindMover()) return;
  currentPath = data->intData[kPathInt];
  resetMoveOnPath(data->floatData[kDistanceFloat], data->floatData[kSpeedFloat]);
  EnablePathChanging(data->boolData[kAllowChangingBool]);
}

void ChangeSplines::EnablePathChanging(bool enable) {
  AllowPathChanging = enable;
  Collider* volume = ChangePathTrigger ? ChangePathTrigger->GetComponent<Collider>() : nullptr;
  if (volume) volume->SetEnabled(enable);
}

void ChangeSplines::UpdateChangePathsTrigger() {
  if (const Path* path = PathAt(currentPath)) {
    MoveTriggerTo(path->circular() ? path->firstPoint() : path->lastPoint());
  }
}

void ChangeSplines::ReconnectPaths() {
  connectPaths();
  UpdateChangePathsTrigger();
}

void ChangeSplines::Awake() {
  connectPaths();
  FindMover();
  if (const Path* first = PathAt(0)) MoveTriggerTo(first->lastPoint());
  if (Collider* collider = GetComponent<Collider>()) collider->SetTrigger(true);
}

void ChangeSplines::Update() {
  const Path* path = PathAt(currentPath);
  if (!onCircularpath || CircularPathLoops <= 0 || !path || !MoveAlongPath) return;
  // Allowed during the last round, the switch comes at the end of it.
  const float rounds = DivideOr(MoveAlongPath->distance(), path->length(), 0);
  // With 6 loops and a length of 20 this holds from distance 100, after five full rounds.
  if (rounds >= static_cast<float>(CircularPathLoops - 1) && PathAt(currentPath + 1)) {
    AllowPathChanging = true;
  }
}

void ChangeSplines::OnTriggerEnter(Collider& other) {
  const Path* path = PathAt(currentPath);
  if (ChangePathTrigger != &other.object() || !AllowPathChanging || !path || !MoveAlongPath) return;
  // Distance adds up over the rounds of a circle, so the overrun test is kept to open paths.
  if (onCircularpath || !HasOverrun(*MoveAlongPath, *path)) switchToNextPath();
}

Path* ChangeSplines::PathAt(int index) const {
  return index >= 0 && index < std::ssize(Paths) ? Paths[index].get() : nullptr;
}

// Looks the mover up on demand, since a checkpoint can come before Awake.
bool ChangeSplines::FindMover() {
  if (!MoveAlongPath) MoveAlongPath = GetComponent<PathSpeedMover>();
  return MoveAlongPath != nullptr;
}

void ChangeSplines::MoveTriggerTo(Vec3 position) {
  if (ChangePathTrigger) ChangePathTrigger->SetPosition(position);
}

// Circular paths stay put and open ones are fitted to them. In a chain of open, circular, open,
// the last node of the first path and the first node of the third both go to the circle's first
// point. Between two open paths only the earlier one's last node moves.
void ChangeSplines::connectPaths() {
  for (int i = 0; i < std::ssize(Paths); ++i) {
    Path* path = PathAt(i);
    if (!path || path->circular()) continue;
    if (const Path* previous = PathAt(i - 1); previous && previous->circular()) {
      path->SetNodePosition(0, previous->firstPoint());
    }
    if (const Path* next = PathAt(i + 1)) {
      path->SetNodePosition(path->nodeCount() - 1, next->firstPoint());
    }
  }
}

void ChangeSplines::switchToNextPath() {
  if (!PathAt(currentPath + 1)) return;
  ++currentPath;
  resetMoveOnPath(0, MoveAlongPath->speed);
  const Path* next = PathAt(currentPath + 1);
  if (onCircularpath) {
    if (next) MoveTriggerTo(next->firstPoint());
    // Only the flag drops here. The volume's collider stays on, because Update later sets just the
    // flag.
    AllowPathChanging = false;
  }
  // No further switch can come, so the collider goes off as well.
  if (!next || (onCircularpath && CircularPathLoops <= 0)) EnablePathChanging(false);
}

void ChangeSplines::resetMoveOnPath(float distance, float speed) {
  Path& path = *PathAt(currentPath);
  onCircularpath = path.circular();
  MoveAlongPath->path = path;
  MoveAlongPath->AddRotationPair(path, object());
  MoveAlongPath->SetDistance(distance);
  MoveAlongPath->speed = speed;
  UpdateChangePathsTrigger();
}

}  // namespace lodestone
