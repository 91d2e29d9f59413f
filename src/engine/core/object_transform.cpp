/*
 * Keeps an object's pose relative to its parent and works out the world pose from it. The
 * world-space setters convert into the parent's space and end in the three local setters, which
 * drop unchanged values, refuse non-finite ones and otherwise call MarkStale. RefreshWorldPose
 * rebuilds the cached pose from the parent's world pose and lowers the stale flag.
 */
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace lodestone {
namespace {

Vec3 DivideOrZero(Vec3 a, Vec3 b) {
  return {DivideOr(a.x, b.x, 0), DivideOr(a.y, b.y, 0), DivideOr(a.z, b.z, 0)};
}

}  // namespace

void Object::SetLocalPosition(Vec3 position) {
  if (position == localPosition_) return;
  if (!IsFinite(position)) return RefuseNonFinite();
  localPosition_ = position;
  MarkStale();
}

void Object::SetLocalRotation(Quat rotation) {
  if (rotation == localRotation_) return;
  if (!IsFinite(rotation)) return RefuseNonFinite();
  localRotation_ = Normalized(rotation);
  MarkStale();
}

void Object::SetLocalScale(Vec3 scale) {
  if (scale == localScale_) return;
  if (!IsFinite(scale)) return RefuseNonFinite();
  localScale_ = scale;
  MarkStale();
}

void Object::SetPosition(Vec3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Object::SetRotation(Quat rotation) {
  SetLocalRotation(parent_ ? Inverse(parent_->rotation()) * rotation : rotation);
}

void Object::SetPose(Vec3 position, Quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void Object::SetWorldPose(const WorldPose& pose) {
  SetPose(Vec3(pose.matrix[3]), pose.rotation);
  // Undoes the parent's scale per axis: a world scale of 6 under a parent scale of 2 is stored as
  // 3.
  SetLocalScale(parent_ ? DivideOrZero(pose.scale, parent_->worldScale()) : pose.scale);
}

void Object::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat turn = AngleAxis(degrees, axis);
  // Both arguments are computed before SetPose runs, so the new rotation and the new position
  // start from the same old pose.
  SetPose(point + turn * (position() - point), turn * rotation());
}

void Object::LookAt(Vec3 target, Vec3 worldUp) {
  const Vec3 direction = Normalized(target - position());
  if (direction != kZero) SetRotation(LookRotation(direction, worldUp));
}

Vec3 Object::InverseTransformPoint(Vec3 point) const {
  // Recursion undoes the outermost ancestor first, which brings the point into the parent's space
  // before this object's own pose is undone.
  if (parent_) point = parent_->InverseTransformPoint(point);
  return DivideOrZero(Inverse(localRotation_) * (point - localPosition_), localScale_);
}

void Object::RefreshWorldPose() const {
  world_ = {Compose(localPosition_, localRotation_, localScale_), localRotation_, localScale_};
  if (parent_) {
    const WorldPose& above = parent_->world();
    // Scales multiply per axis and ignore rotation, so under a turned parent with uneven scale
    // only the matrix carries the skew.
    world_ = {above.matrix * world_.matrix, above.rotation * localRotation_,
              above.scale * localScale_};
  }
  stale_ = false;
}

void Object::SpreadStale() {
  // Raised before the children and this object's components are told, so OnPoseChanged runs with
  // the flag already set.
  stale_ = true;
  for (Object* child : children_) child->MarkStale();
  Dispatch(Callback::kOnPoseChanged, [](Component& c) { c.OnPoseChanged(); });
}

void Object::RefuseNonFinite() { Log::Error("\"{}\" was given a pose that is not finite", path()); }

}  // namespace lodestone
