/*
 * Takes the rest pose once in `Awake` and each frame turns it against the parent's local rotation.
 */
#include "game/world/animation/zero_rotation.h"

namespace lodestone {

LODESTONE_REGISTER(ZeroRotation);

void ZeroRotation::Describe(Type<ZeroRotation>& type) {
  type.Field("Parent", &ZeroRotation::Parent);
  type.Field("reset", &ZeroRotation::reset);
  type.Field("rotatedDirection", &ZeroRotation::rotatedDirection);
  type.Method("Rotate", &ZeroRotation::Rotate);
}

void ZeroRotation::Awake() {
  pivotRot = object().localRotation();
  pivotTrans = object().localPosition();
}

void ZeroRotation::Update() {
  // The parent's rotation P is later applied on top, and P * Inverse(P) * `rotatedDirection`
  // leaves just `rotatedDirection`.
  const Quat counterTurn = Inverse(Parent->localRotation()) * rotatedDirection;
  object().SetLocalRotation(counterTurn * pivotRot);
  object().SetLocalPosition(counterTurn * pivotTrans);
}

}  // namespace lodestone
