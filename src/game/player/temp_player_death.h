#pragma once

#include "engine/core/component.h"

namespace lodestone {

class AnimationDelay;

/// A trigger volume on a crusher that puts the player back where the player was when it started,
/// without a death or a fade.
class TempPlayerDeath final : public Component {
 public:
  static void Describe(Type<TempPlayerDeath>& type);

  Vec3 playerSpawnPos;
  /// Harmless while the crusher draws back or is paused.
  bool doesRetract = true;

 private:
  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  Handle<Object> player;
  Handle<AnimationDelay> animDelayComp;
};

}  // namespace lodestone
