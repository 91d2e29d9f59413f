/*
 * Places an object at a distance along a path. Starting, updating and setting the distance all go
 * through `SetDistance`, which hands over to `Place` to move and turn the object and its paired
 * targets. The speed mover only advances the distance first.
 */
#include "engine/paths/path_mover.h"

namespace lodestone {

LODESTONE_REGISTER(PathMover);

void PathMover::RotationPair::Describe(Type<RotationPair>& type) {
  type.Field("path", &RotationPair::path);
  type.Field("target", &RotationPair::target);
}

void PathMover::SetDistance(float distance) {
  if (!IsFinite(distance)) return;
  // Stored even if the mover cannot act yet; `Start` passes it in again.
  distance_ = distance;
  // Before that, the scene may still be being built and the path be without its nodes.
  if (!awoken() || !path) return;
  if (!path->circular()) distance_ = Clamp(distance, 0, path->length());
  if (enabled()) Place();
}

void PathMover::AddRotationPair(Path& keyed, Object& target) {
  for (const RotationPair& pair : rotationPairs) {
    if (pair.path == &keyed && pair.target == &target) return;
  }
  rotationPairs.push_back({keyed, target});
}

void PathMover::Place() {
  const Vec3 position = path->PositionAt(distance_);
  if (position != object().position()) object().SetPosition(position);
  if (facing != Facing::kNone) {
    Vec3 direction = path->DirectionAt(distance_);
    if (facing == Facing::kLevel) direction.y = 0;
    // On a vertical stretch, level facing leaves no direction, and the object keeps its rotation.
    if (Length(direction) >= kMinLength) object().SetRotation(LookRotation(direction));
  }
  if (path->rotations.empty()) return;
  for (const RotationPair& pair : rotationPairs) {
    if (pair.path == path && pair.target) pair.target->SetRotation(path->RotationAt(distance_));
  }
}

LODESTONE_REGISTER(PathSpeedMover);
void PathSpeedMover::Describe(Type<PathSpeedMover>& type) {
  DescribeBase(type);
  type.Field("speed", &PathSpeedMover::speed);
}

}  // namespace lodestone
