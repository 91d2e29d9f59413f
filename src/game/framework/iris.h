#pragma once

#include "engine/core/component.h"
#include "engine/core/curve.h"

namespace lodestone {

class Animator;
class PlayerController;

/// Closes the helmet's iris as the player moves faster, by positioning the default state of the
/// animator on this object: a response of 0 shows its last frame, a response of 1 its first.
class Iris final : public Component {
 public:
  static void Describe(Type<Iris>& type);

  float MaxVelocity = 3;
  Handle<lodestone::PlayerController> PlayerController;
  Curve ResponceCurve;
  float SpeedFactor = 1;

 private:
  void Start() override;
  void Update() override;

  int animStateHash = 0;
  Handle<Animator> anim;
  float dampedVelocity = 0;
};

}  // namespace lodestone
