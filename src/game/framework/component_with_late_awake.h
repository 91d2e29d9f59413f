#pragma once

#include "game/framework/component_with_check_point.h"

namespace lodestone {

/// A component whose set-up is spread over frames: it stays disabled until the streamer wakes it in
/// an idle frame, and is enabled then. Without a streamer it wakes at once. Whatever enables or
/// disables it while it waits, and what its own set-up decides, is the state it wakes into.
class ComponentWithLateAwake : public ComponentWithCheckPoint {
 public:
  void CheckPointSave(ComponentCheckPointData& /*data*/) override {}
  void CheckPointLoad(const ComponentCheckPointData* /*data*/) override {}

  bool IsAwake() const { return isAwake; }
  /// The enabled flag, looking past the wait for the set-up.
  bool EnabledOnceAwake() const { return enabled() || (!isAwake && wantsToBeEnabled); }
  /// Runs the set-up, unless it has run already.
  void DoLateAwake();

 protected:
  virtual void LateAwake() = 0;
  // In place of `OnEnable` and `OnDisable`, once the set-up has run.
  virtual void OnLateEnable() {}
  virtual void OnLateDisable() {}

 private:
  void Awake() final;
  void OnEnable() final;
  void OnDisable() final;
  void OnSetEnabled(bool enabled) final;
  void WaitForWakeUp();

  bool isAwake = false;
  bool settingUp = false;
  bool wantsToBeEnabled = false;
};

}  // namespace lodestone
