#pragma once

#include "engine/core/component.h"

namespace lodestone {

/// A pickup that grants orbs each time the artifact hits it, and sends the artifact back.
class Orbs final : public Component {
 public:
  static void Describe(Type<Orbs>& type);

  int OrbCount = 10;

 private:
  void OnCollisionEnter(const Collision& hit) override;
};

}  // namespace lodestone
