#pragma once

#include "engine/core/component.h"

namespace lodestone {

/// Undoes the rotation of its parent, so that it keeps its place and bearing one level higher up.
class ZeroRotation final : public Component {
 public:
  static void Describe(Type<ZeroRotation>& type);

  /// Turns it about the parent's pivot.
  void Rotate(Quat rot) { rotatedDirection = Normalized(rot); }

  Handle<Object> Parent;
  bool reset = false;

 private:
  void Awake() override;
  void Update() override;

  Quat pivotRot;
  Vec3 pivotTrans;
  Quat rotatedDirection;
};

}  // namespace lodestone
