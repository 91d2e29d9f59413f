#pragma once

#include "engine/core/component.h"

namespace lodestone {

/// A trigger volume that kills the player on entry.
class KillZone final : public Component {
 public:
  static void Describe(Type<KillZone>& type);

  /// Cleared while the artifact blocks the hazard.
  bool active = true;

 private:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace lodestone
