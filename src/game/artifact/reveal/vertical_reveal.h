#pragma once

#include <vector>

#include "engine/core/component.h"

namespace lodestone {

class AnimationDelay;

/// Holds back the delayed animations on and below its object until the player enters its volume or
/// it is triggered.
class VerticalReveal final : public Component {
 public:
  static void Describe(Type<VerticalReveal>& type);

  void Trigger() { EnableAnimationDelay(); }
  void EnableAnimationDelay() { SwitchDelays(true); }
  void DisableAnimationDelay() { SwitchDelays(false); }

 private:
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void SwitchDelays(bool enabled);

  std::vector<Handle<AnimationDelay>> animDelayComps;
};

}  // namespace lodestone
