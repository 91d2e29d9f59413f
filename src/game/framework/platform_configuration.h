#pragma once

#include "engine/content/asset.h"
#include "engine/core/math.h"

namespace lodestone {

enum class PlatformDevices { kDaydream, kGearVR, kOculusGo, kViveFocus, kNumDevices, kInvalid };

/// The settings for one kind of headset, in a file under "platforms".
class PlatformConfiguration final : public Asset {
 public:
  static void Describe(Type<PlatformConfiguration>& type);

  PlatformDevices PlatformDevice() const { return _platformDevice; }
  float RenderScale() const { return _renderScale; }
  bool TargetFrameRate60() const { return _targetFrameRate60; }
  Vec2 DeadZoneCenter() const { return _deadZoneCenter; }
  Vec2 DeadZoneEdge() const { return _deadZoneEdge; }
  float S7RenderScale() const { return _s7RenderScale; }

  /// Copies the settings into the game controller.
  void InitConfiguration() const;

 private:
  PlatformDevices _platformDevice = PlatformDevices::kDaydream;
  float _renderScale = 1;
  bool _targetFrameRate60 = true;
  Vec2 _deadZoneCenter;
  Vec2 _deadZoneEdge{0.01f, 0.01f};
  float _s7RenderScale = 0.7f;
};

}  // namespace lodestone
