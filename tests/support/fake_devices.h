/*
 * Stands in for the headset and the system with plain fields. A test writes `input`, directly or
 * through the helpers, and the engine reads it at its next sample; calls in the other direction
 * are stored or counted for the test to check. Nothing changes by itself except the recentered
 * flags, so a held button stays down until it is released.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/device/devices.h"

namespace lodestone {

/// A headset whose next sample the test writes. It starts with a controller in the right hand.
class FakeHeadset final : public Headset {
 public:
  FakeHeadset() { controller().connected = true; }

  /// The controller in the dominant hand.
  ControllerSample& controller() {
    // Looked up at each call, so after a change of `dominantHand` the helpers work the other
    // controller.
    return input.controllers[static_cast<size_t>(input.dominantHand)];
  }
  void Hold(Button button, bool down = true) {
    controller().buttons[static_cast<size_t>(button)] = down;
  }
  void Release(Button button) { Hold(button, false); }
  void Touch(Vec2 position) {
    controller().touching = true;
    controller().touch = position;
  }
  void Untouch() {
    controller().touching = false;
    controller().touch = {};
  }

  // The copy is taken before the flags are cleared, so a recentering shows in exactly one sample.
  InputSample Sample(float /*frameTime*/) override {
    const InputSample sample = input;
    for (ControllerSample& each : input.controllers) each.recentered = false;
    return sample;
  }
  HeadsetType type() const override { return headsetType; }
  std::string phoneModel() const override { return model; }
  // Keeps every request in order, while `SetFoveation` keeps just the latest level.
  void SetSustainedPerformance(bool enabled) override { sustainedRequests.push_back(enabled); }
  void SetFoveation(Foveation level) override { foveation = level; }

  InputSample input;
  HeadsetType headsetType = HeadsetType::kGearVR;
  std::string model = "testing phone";
  std::vector<bool> sustainedRequests;
  Foveation foveation = Foveation::kOff;
};

class FakeSystem final : public System {
 public:
  std::optional<Locale> locale() const override { return systemLocale; }
  std::string appVersion() const override { return "test"; }
  void ShowQuitConfirmation() override { ++quitScreens; }
  void ShowDataPrivacyPage() override { ++privacyPages; }

  // Reset it to play a system that reports no locale.
  std::optional<Locale> systemLocale = Locale{"en", "USA"};
  int quitScreens = 0;
  int privacyPages = 0;
};

}  // namespace lodestone
