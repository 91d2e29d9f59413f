#pragma once

#include "engine/core/layers.h"

namespace lodestone {

struct ExcludeTriggers {
  /// The layer of the volumes that rays should pass through. Cast against its complement.
  static constexpr LayerMask EcludeTriggerMask() { return LayerMask::Of(kIgnoreRaycastLayer); }
};

}  // namespace lodestone
