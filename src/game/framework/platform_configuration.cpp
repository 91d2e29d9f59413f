/*
 * Holds one headset's settings and copies them into the game controller, with a separate render
 * scale for Galaxy S7 phones. InitPlatformConfig chooses the asset; the copied frame rate and
 * render scale take effect in UpdateRenderSettings.
 */
#include "game/framework/platform_configuration.h"

#include "engine/device/devices.h"
#include "game/framework/game_controller.h"

namespace lodestone {
namespace {

// Models are compared whole, so each regional variant needs its own entry. Repeated entries do no
// harm, as IsGalaxyS7 only asks for a count above 0.
constexpr std::string_view SAMSUNG_S7_DEVICES[] = {
    "SM-G930F",  "SM-G930FD", "SM-G930W8", "SM-G930S",  "SM-G930K",  "SM-G930L",  "SM-G9300",
    "SM-G930V",  "SM-G930AZ", "SM-G930P",  "SM-G930T",  "SM-G930R4", "SM-G930R4", "SM-G9308",
    "SM-G930U",  "SM-G930A",  "SM-G935F",  "SM-G935FD", "SM-G935W8", "SM-G935S",  "SM-G935K",
    "SM-G935L",  "SM-G9350",  "SM-G935V",  "SM-G935A",  "SM-G935P",  "SM-G935T",  "SM-G935U",
    "SM-G935R4", "SC-02H",    "SCV33",     "SM-G935U",  "SM-891A"};
/// The maker's name and the space after it.
constexpr size_t kMakerLength = 8;

bool IsGalaxyS7(std::string_view phoneModel) {
  // The length test comes first because substr throws when its start lies past the end. A
  // 16-character model that ends in "SM-G930F" loses its first 8 characters and matches.
  return phoneModel.size() >= kMakerLength &&
         std::ranges::count(SAMSUNG_S7_DEVICES, phoneModel.substr(kMakerLength)) > 0;
}

}  // namespace

LODESTONE_REGISTER(PlatformConfiguration);

void PlatformConfiguration::Describe(Type<PlatformConfiguration>& type) {
  using enum PlatformDevices;
  type.Folder("platforms");
  type.Enum<PlatformDevices>({{"kDaydream", kDaydream},
                              {"kGearVR", kGearVR},
                              {"kOculusGo", kOculusGo},
                              {"kViveFocus", kViveFocus},
                              {"kNumDevices", kNumDevices},
                              {"kInvalid", kInvalid}});
  type.Field("_platformDevice", &PlatformConfiguration::_platformDevice);
  type.Field("_renderScale", &PlatformConfiguration::_renderScale);
  type.Field("_targetFrameRate60", &PlatformConfiguration::_targetFrameRate60);
  type.Field("_deadZoneCenter", &PlatformConfiguration::_deadZoneCenter);
  type.Field("_deadZoneEdge", &PlatformConfiguration::_deadZoneEdge);
  type.Field("_s7RenderScale", &PlatformConfiguration::_s7RenderScale);
}

void PlatformConfiguration::InitConfiguration() const {
  GameController* game = GameController::Instance;
  if (!game) return;
  // Only a Gear VR configuration looks at the phone model. With the default values an S7 gets a
  // scale of 0.7 and other phones get 1.
  const bool onS7 = _platformDevice == PlatformDevices::kGearVR && !GameController::IsOculusGo() &&
                    IsGalaxyS7(Devices::Get().headset.phoneModel());
  game->RenderScale = onS7 ? _s7RenderScale : _renderScale;
  game->TargetFrameRate60 = _targetFrameRate60;
  game->DeadZoneCenter = _deadZoneCenter;
  game->DeadZoneEdge = _deadZoneEdge;
}

}  // namespace lodestone
