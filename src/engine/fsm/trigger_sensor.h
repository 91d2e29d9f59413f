#pragma once

#include "engine/core/component.h"
#include "engine/core/signal.h"

namespace lodestone {

/// Lets state machines, wherever they are, wait for something to enter this object's trigger.
class TriggerSensor final : public Component {
 public:
  /// When an object enters, and in every physics step that it stays.
  Signal<Object&> inside;
  Signal<Object&> left;

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace lodestone
