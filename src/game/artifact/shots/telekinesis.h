#pragma once

#include "engine/core/component.h"

namespace lodestone {

class StateMachine;

/// A charged shot that pushes or pulls the bodies tagged "TK Object" in front of a point. Two state
/// machines do the charging. The player's own telekinesis is `Throwable`'s, not this.
class Telekinesis final : public Component {
 public:
  static void Describe(Type<Telekinesis>& type);

  /// Hands the tuning values to both state machines.
  void SetFSMValues();
  void Shot(float chargeAmount) { Fire(chargeAmount, 1); }
  void ShotPull(float chargeAmount) { Fire(chargeAmount, -1); }

  Handle<StateMachine> TKPushFSM, TKPullFSM;
  float TKpowerAmount = 1000;  ///< The force that a full charge adds.
  float TKpowerChargeMeter = 0;
  float TKpowerChargeMin = 500;  ///< The force without any charge.
  float TKpowerChargeMeterMax = 100;
  float TKpowerChargeRate = 0;
  float TKshotRaidus = 4;  ///< Has no effect.
  float TkshotDistance = 16;
  Handle<Object> TkshotLocation;

 private:
  void Awake() override { SetFSMValues(); }
  void Fire(float chargeAmount, float direction);
};

}  // namespace lodestone
