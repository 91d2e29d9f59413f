#pragma once

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace lodestone {

/// A scene's sky, fog and ambient light; it is what stands for the scene's light probes. One is
/// current at a time: each becomes so when it is enabled, that is when its scene loads.
class Environment final : public Component {
 public:
  static void Describe(Type<Environment>& type);

  /// When the current one has gone, the one that was current before it; null when there is none.
  static Environment* current();
  /// Null and disabled ones are ignored.
  static void SetCurrent(Environment* environment);

  Handle<Material> sky;
  // The light that falls on faces turned up and down.
  Color ambientSky{0.42f, 0.46f, 0.55f, 1};
  Color ambientGround{0.22f, 0.2f, 0.2f, 1};
  Color fogColor{0.5f, 0.55f, 0.62f, 1};
  /// At a distance of 1 / density the fog hides half of what is there.
  float fogDensity = 0;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lodestone
