#pragma once

#include <array>
#include <string>

#include "engine/device/input.h"
#include "game/player/button_info.h"
#include "game/player/input_platform.h"

namespace lodestone {

/// This frame's snapshot of the hand controller. Only `PlayerInput` reads it.
class controllerState {
 public:
  enum class Button { kButton1, kButton2, kXAxis, kYAxis };

  static void SetPlatform(InputPlatform plat);
  static std::string GetName(InputPlatform plat, Button button);
  /// Maps a pad coordinate in 0..1 to 0..1: flat within `center` of the middle and within `edge` of
  /// each rim, linear in between.
  static float ProcessDeadZones(float touch, float edge, float center);

  void Init();
  /// Centres the pad and the orientation. Buttons and timers are kept.
  void Reset();
  /// The poll of each frame. While the controller is away the buttons stay as they were, and after
  /// a second the in-game menu asks for it.
  void Process(InputPlatform, float /*frameTime*/) { ProcessGearVRController(); }
  void ProcessGearVRController();
  /// For a controller with an app button in place of the trigger, and no Back button.
  void ProcessDayDreamController();
  void ProcessViveFocusController() {}
  /// Times the touch. `XIsTouching` is false until the sideways axis starts to count.
  bool processTouch(bool touching, bool& XIsTouching);

  Quat Orientation() const { return orientation; }
  bool Recentered() const { return recentered; }
  void RecenterProcessed() {}
  void OnWaveVRRecenter() {}

  ButtonInfo& button1() { return buttonInfos[1]; }  ///< The trigger.
  ButtonInfo& button2() { return buttonInfos[2]; }  ///< The touchpad's click.
  ButtonInfo& button3() { return buttonInfos[3]; }  ///< Back.

  static inline InputPlatform platform = InputPlatform::kXBox;
  /// The connect-controller page is up.
  static inline bool controllerError = false;
  static inline std::string jetpackButtonName, throwButtonName, leftXAxisName, leftYAxisName;

  /// The pad as reported, and after the dead zones: -1..1, right and up positive.
  Vec2 rawLeftAxis, leftAxis;
  bool forceThrow = false;

 private:
  void OnControllerMissing();
  void OnControllerPresent();
  void ReadPose(const ControllerSample& controller, bool trustRecenter);
  void ReadTouchpad(const ControllerSample& controller);

  Quat orientation = kIdentity;
  bool controllerConnected = false;
  std::array<ButtonInfo, 8> buttonInfos;
  bool recentered = false;
  float controllerErrorTime = 0;
  float touchTimer = 0;
};

}  // namespace lodestone
