#pragma once

#include <string>

#include "engine/core/component.h"

namespace lodestone {

class Light;
class StateMachine;

/// Shows the charge of a `Telekinesis` shot as a light and a growing sphere.
class TKChargeEffect : public Component {
 public:
  void SetToZero();

  Handle<Light> lightEffect;
  Handle<Object> goWithFSM;
  Handle<Object> sphereEffect;
  float scaleFactor = 100;

 protected:
  template <class T>
  static void DescribeBase(Type<T>& type);

  void FindMachine(std::string_view name);
  void ShowCharge();

 private:
  void Show(float intensity, float scale);

  Handle<StateMachine> theFSM;
};

/// The charge of a push, shown while a button is held.
class TKEffectControl final : public TKChargeEffect {
 public:
  static void Describe(Type<TKEffectControl>& type);

  /// Has no effect: the charge is read from the state machine.
  void UpdateEffect(float /*chargeAmount*/) {}

  /// "Fire1", "Fire2" or "Fire3": the left, right or middle mouse button.
  std::string TKButton;

 private:
  void Start() override;
  void Update() override;
};

/// The charge of a pull.
class TKPullEffectControl final : public TKChargeEffect {
 public:
  static void Describe(Type<TKPullEffectControl>& type);

 private:
  void Start() override;
  void Update() override { ShowCharge(); }
};

}  // namespace lodestone
