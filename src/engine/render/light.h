#pragma once

#include "engine/core/component.h"

namespace lodestone {

/// A picture is lit by one directional light, which shines along its object's forward axis, and by
/// the `kMaxPointLights` point lights nearest to the camera. Nothing casts shadows.
class Light final : public Component {
 public:
  /// Content spells these `Directional` and `Point`.
  enum class Kind { kDirectional, kPoint };
  static constexpr size_t kMaxPointLights = 4;

  static void Describe(Type<Light>& type);

  Kind kind = Kind::kPoint;
  Color color = Color::White();
  float intensity = 1;
  /// Where a point light has faded to nothing.
  float range = 10;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lodestone
