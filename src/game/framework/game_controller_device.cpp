// The game controller's set-up of the headset and the renderer.

#include "engine/core/engine.h"
#include "engine/device/devices.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "game/framework/device_components.h"
#include "game/framework/game_controller.h"

namespace lodestone {
namespace {

constexpr int kTargetFrameRate = 60;
constexpr int kPlatformFrameRate = 0;
constexpr int kPixelLights = 1;
constexpr int kBoneWeights = 4;

}  // namespace

bool GameController::IsOculusGo() {
  return Devices::Get().headset.type() == HeadsetType::kOculusGo;
}

// Has to run before UpdateRenderSettings, which reads the RenderScale and TargetFrameRate60 that
// InitConfiguration writes. Every headset other than an Oculus Go is treated as kGearVR.
void GameController::InitPlatformConfig() {
  const PlatformDevices wanted =
      IsOculusGo() ? PlatformDevices::kOculusGo : PlatformDevices::kGearVR;
  const auto fits = [wanted](const PlatformConfiguration* configuration) {
    return configuration && configuration->PlatformDevice() == wanted;
  };
  auto slot = Configurations.begin() + static_cast<int>(wanted);
  // Reached when the slot is null or holds the settings of another device; the first entry that
  // fits wins.
  if (!fits(*slot)) slot = std::ranges::find_if(Configurations, fits);

  const bool found = slot != Configurations.end();
  if (found) (*slot)->InitConfiguration();
  // With kInvalid, no configuration was applied and the controller keeps the settings it had.
  currentPlatformConfig = found ? wanted : PlatformDevices::kInvalid;
}

void GameController::UpdateRenderSettings() {
  Engine::Get().targetFrameRate = TargetFrameRate60 ? kTargetFrameRate : kPlatformFrameRate;
  if (sustainMode != SustainedPerformanceMode) SetSustainedPerformance(SustainedPerformanceMode);

  RenderSettings& settings = Graphics::Get().settings;
  settings.pixelLightCount = kPixelLights;
  settings.boneWeights = kBoneWeights;
  if (IsOculusGo()) Devices::Get().headset.SetFoveation(Foveation::kHigh);
  // An unchanged RenderScale leaves the viewport scale alone; a new one also puts it back to 1.
  if (settings.renderScale != RenderScale) {
    settings.renderScale = RenderScale;
    settings.viewportScale = 1;
  }
}

void GameController::SetSustainedPerformance(bool enabled) {
  // Both flags change together, or the next UpdateRenderSettings would see a difference and send a
  // mode to the headset again.
  SustainedPerformanceMode = enabled;
  sustainMode = enabled;
  Devices::Get().headset.SetSustainedPerformance(enabled);
}

void GameController::AddGvrControllerInputScript() { object().AddComponent<GvrControllerInput>(); }

void GameController::InitMouseDisable() {
  if (Camera* camera = Camera::main()) camera->eventMask = {};
}

}  // namespace lodestone
