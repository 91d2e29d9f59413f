#pragma once

#include "desktop/desktop_input.h"
#include "engine/device/devices.h"

namespace lodestone {

/// Plays the headset and its controller from the mouse and keyboard.
class Simulator final : public Headset {
 public:
  /// With `debugKeys`, the keyboard and mouse also reach the game's developer tools.
  explicit Simulator(bool debugKeys = false) : debugKeys_(debugKeys) {}

  InputSample Sample(float frameTime) override;
  HeadsetType type() const override { return HeadsetType::kGearVR; }
  std::string phoneModel() const override { return "generic desktop"; }
  // A desktop has neither a thermal budget nor lenses.
  void SetSustainedPerformance(bool) override {}
  void SetFoveation(Foveation) override {}

  /// What the next sample is made from.
  DesktopInput input;

 private:
  bool debugKeys_;
  Vec2 look_;  // Yaw and pitch of the head.
  Vec2 arm_;   // The same of the arm, relative to the head.
};

}  // namespace lodestone
