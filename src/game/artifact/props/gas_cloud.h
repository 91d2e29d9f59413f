#pragma once

#include "engine/core/component.h"

namespace lodestone {

class PlayerController;

/// A plant's cloud. While the player is in it, it refuels the jetpack and holds the plant's timer.
class GasCloud final : public Component {
 public:
  static void Describe(Type<GasCloud>& type);

  void SetScale(float scale) { object().SetLocalScale(Vec3(scale)); }

  /// Fuel per second.
  float AddToGas = 160;

 private:
  void OnTriggerStay(Collider& other) override;

  Handle<PlayerController> playerContr;
  Handle<Object> plantParent;
};

}  // namespace lodestone
