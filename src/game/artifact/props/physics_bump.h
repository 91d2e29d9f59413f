#pragma once

#include "engine/core/component.h"

namespace lodestone {

class CharacterCapsule;

/// Lets the character capsule on its object shove the free bodies that it walks into.
class PhysicsBump final : public Component {
 public:
  static void Describe(Type<PhysicsBump>& type);

  float pushPower = 50;

 private:
  void Update() override;
  void OnCapsuleHit(const CapsuleHit& hit) override;

  Handle<CharacterCapsule> character;
};

}  // namespace lodestone
