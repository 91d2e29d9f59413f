#pragma once

#include "engine/core/component.h"

namespace lodestone {

class ImageRenderer;
class Material;

/// The fuel gauge. It fades in when the fuel changes, and hides its object again once the tank is
/// full or empty.
class JetpackFuelMeter final : public Component {
 public:
  static void Describe(Type<JetpackFuelMeter>& type);

  /// `value` is in 0..100.
  void SetFuelMeter(float value);
  void FadeFuelMeter(bool fadeIn);
  void updateColor();
  bool IsFadedOut() const { return fadeAlpha == 0 && fadeDirection < 0; }
  bool IsFadedIn() const { return fadeAlpha == 1 && fadeDirection > 0; }

  Handle<ImageRenderer> FuelMeterImage;
  /// What fades. The image's material unless set.
  Handle<Material> fuelMeterMaterial;

 private:
  void Start() override;
  void Update() override;

  float fadeAlpha = 0;
  float fadeDirection = -1;
  Color fadeColor = Color::Black();
  float lastFuelUpdate = 0;
};

}  // namespace lodestone
