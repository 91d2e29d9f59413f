#pragma once

#include "engine/core/component.h"
#include "engine/core/layers.h"

namespace lodestone {

/// The ears; it belongs on the head camera. Of several, the one enabled last hears.
class AudioListener final : public Component {
 public:
  static void Describe(Type<AudioListener>& type);

  /// The layers whose colliders muffle a sound behind them.
  LayerMask occlusionMask = ~LayerMask::Of(kIgnoreRaycastLayer);

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lodestone
