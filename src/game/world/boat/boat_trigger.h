#pragma once

#include "engine/core/component.h"

namespace lodestone {

class BoatController;

/// The boat's boarding volume. The deck carries the rig for as long as the player is inside.
class BoatTrigger final : public Component {
 public:
  static void Describe(Type<BoatTrigger>& type);

  /// Null without a player.
  static Object* playerRig();
  bool PlayerParented() const;
  void parentPlayer(bool parent);
  void moveBoat(bool move);

  Handle<BoatController> Boat;
  Handle<Object> BoatParent;

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnDisable() override;
};

}  // namespace lodestone
