/*
 * Turns objects towards a target and scales them by their distance from it, in LateUpdate. The
 * base class does the turning and applies the scale, while each subclass supplies only the curve
 * from distance to scale through ScaleAt. Start settles the target once, and without a target both
 * steps leave the object as it is.
 */
#include "game/player/look_at_camera.h"

#include "engine/render/camera.h"

namespace lodestone {

// Defined in this source file, so a subclass that describes itself through it has to be defined
// here too.
template <class T>
void Billboard::DescribeBase(Type<T>& type) {
  type.Field("debug", &Billboard::debug);
  type.Field("TargetTransform", &Billboard::TargetTransform);
  type.Field("TargetObject", &Billboard::TargetObject);
  type.Field("ScaleOnDistance", &Billboard::ScaleOnDistance);
  type.Field("minDistance", &Billboard::minDistance);
  type.Field("maxDistance", &Billboard::maxDistance);
  type.Field("minScale", &Billboard::minScale);
  type.Field("maxScale", &Billboard::maxScale);
  type.Method("doSmoothLookAt", &Billboard::doSmoothLookAt);
  type.Method("scaleOnDistance", &Billboard::scaleOnDistance);
}

void Billboard::Start() {
  // TargetTransform wins when both are set.
  if (!TargetTransform) TargetTransform = TargetObject;
  if (!TargetTransform && Camera::main()) TargetTransform = Camera::main()->object();
  if (!TargetObject) TargetObject = TargetTransform;
}

void Billboard::LateUpdate() {
  doSmoothLookAt();
  scaleOnDistance();
}

void Billboard::doSmoothLookAt() {
  if (!TargetTransform) return;
  const Vec3 target = TargetTransform->position();
  // Aiming at the target's x and z but at the object's own height keeps it upright.
  object().LookAt({target.x, object().position().y, target.z});
}

void Billboard::scaleOnDistance() {
  if (!ScaleOnDistance || !TargetTransform) return;
  object().SetLocalScale(kOne *
                         ScaleAt(Distance(object().position(), TargetTransform->position())));
}

LODESTONE_REGISTER(LookAtCamera);

void LookAtCamera::Describe(Type<LookAtCamera>& type) { DescribeBase(type); }

float LookAtCamera::ScaleAt(float distance) const {
  // With the defaults, a distance of 15 gives (15 - 8) / 14 = 0.5 and a scale of 1.5; the maximum
  // comes at 22.
  const float scale = Lerp(minScale, maxScale, DivideOr(distance - minDistance, maxDistance, 1));
  // A result of 1 or less falls back to minScale, so with a minScale of 0.5 the size jumps from
  // 0.5 to just above 1.
  if (scale <= 1 || distance <= minDistance) return minScale;
  return std::min(scale, maxScale);
}

LODESTONE_REGISTER(LookAtCamera2);

void LookAtCamera2::Describe(Type<LookAtCamera2>& type) { DescribeBase(type); }

float LookAtCamera2::ScaleAt(float distance) const {
  const float beyond = distance - minDistance;
  // With the defaults, a distance of 11 gives (11 - 8) / (14 - 8) = 0.5 and a scale of 1.5.
  return Lerp(minScale, maxScale, DivideOr(beyond, maxDistance - minDistance, beyond > 0 ? 1 : 0));
}

}  // namespace lodestone
