/*
 * Smooths the player's speed into a value from 0 to 1 and uses it to pose the animator state
 * remembered in Start.
 */
#include "game/framework/iris.h"

#include "engine/animation/animator.h"
#include "game/player/player_controller.h"

namespace lodestone {

LODESTONE_REGISTER(Iris);

void Iris::Describe(Type<Iris>& type) {
  type.Field("MaxVelocity", &Iris::MaxVelocity);
  type.Field("PlayerController", &Iris::PlayerController);
  type.Field("ResponceCurve", &Iris::ResponceCurve);
  type.Field("SpeedFactor", &Iris::SpeedFactor);
}

void Iris::Start() {
  anim = GetComponent<Animator>();
  animStateHash = anim->stateHash();
}

void Iris::Update() {
  const float speed = Clamp01(Length(PlayerController->Velocity) / MaxVelocity);
  // With a MaxVelocity of 0 and a player at rest, 0 / 0 gives NaN, which would stay in
  // dampedVelocity for good.
  if (std::isnan(speed)) return;
  dampedVelocity = Clamp01(Lerp(dampedVelocity, speed, Time::delta() * SpeedFactor));
  anim->Play(animStateHash, 1 - ResponceCurve.Evaluate(dampedVelocity));
}

}  // namespace lodestone
