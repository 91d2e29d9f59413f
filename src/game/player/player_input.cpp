/*
 * Turns one polled controller sample into named actions. Update refreshes the shared cstate, then
 * handles recentring and the quit prompt; the static queries combine its button edges with the
 * gaze and active objects and with the enable switches. Being static, this state outlives the
 * component, so a shutdown hook resets it. SetPlatform has to run before Start, which destroys the
 * input managers that the chosen platform does not use.
 */
#include "game/player/player_input.h"

#include "engine/core/service.h"
#include "engine/device/devices.h"
#include "game/menus/vfs_display.h"
#include "game/player/gaze_input_module.h"
#include "game/player/player_controller.h"

namespace lodestone {
namespace {

/// A throw still counts this long after the trigger was let go.
constexpr float kThrowGrace = 0.06666667f;
/// A click beyond this is at the pad's rim.
constexpr float kPadRim = 0.5f;
/// Holding both buttons for longer recentres the controller.
constexpr float kRecenterHold = 2;
// Each quick press after the first counts as another double click, so the third one falls on the
// fourth press.
constexpr int kDebugMenuDoubleClicks = 3;

const ShutdownHook kResetInput(&PlayerInput::ResetStatics);

bool HeldForRecenter(const ButtonInfo& button) {
  return button.IsDown() && button.DownTime() > kRecenterHold;
}

void KeepOnlyIf(bool wanted, Object* manager) {
  // A manager that is kept is also switched on, so it may start out inactive.
  if (!wanted) {
    Destroy(manager);
  } else if (manager) {
    manager->SetActive(true);
  }
}

}  // namespace

LODESTONE_REGISTER(PlayerInput);

void PlayerInput::Describe(Type<PlayerInput>& type) {
  // Declared here for every component with a field of this type.
  type.Enum<WorldObjectType>({{"kInvalid", WorldObjectType::kInvalid},
                              {"kScanable", WorldObjectType::kScanable},
                              {"kLookGlass", WorldObjectType::kLookGlass},
                              {"kTK", WorldObjectType::kTK},
                              {"kGUI", WorldObjectType::kGUI},
                              {"kGeneric", WorldObjectType::kGeneric},
                              {"kInteractive", WorldObjectType::kInteractive}});
  type.Field("OculusInputManager", &PlayerInput::OculusInputManager);
  type.Field("ViveInputManager", &PlayerInput::ViveInputManager);
  type.Field("ViveWaveInputManager", &PlayerInput::ViveWaveInputManager);
  type.Method("EnableThrow", &PlayerInput::EnableThrow);
  type.Method("EnableRecall", &PlayerInput::EnableRecall);
  type.Method("EnableTKExit", &PlayerInput::EnableTKExit);
  type.Method("EnableJetpack", &PlayerInput::EnableJetpack);
  type.Method("ClearActive", &PlayerInput::ClearActive);
  type.Method("ResetOrientation", &PlayerInput::ResetOrientation);
}

void PlayerInput::ResetStatics() {
  // The platform is held twice, here and in controllerState, and the two must agree; SetPlatform
  // writes both as well.
  platform = controllerState::platform = Platform::kXBox;
  controllerState::controllerError = false;
  cstate = {};
  gazeObject.Clear();
  activeObject.Clear();
  resetOrientation = false;
  throwEnabled = recallEnabled = tkExitEnabled = jetpackEnabled = true;
  OrientationOffset = HeadOrientationOffset = kIdentity;
  MoveFilterX = MoveFilterY = 1;
}

void PlayerInput::Awake() { cstate.Init(); }

void PlayerInput::Start() {
  KeepOnlyIf(platform == Platform::kOculus || platform == Platform::kGearVR, OculusInputManager);
  KeepOnlyIf(platform == Platform::kViveFocus, ViveWaveInputManager);
  Destroy(ViveInputManager.get());
}

void PlayerInput::Update() {
  cstate.Reset();
  cstate.Process(platform, Time::delta());

  // A pending request, the device's own recentring or both buttons held for over 2 seconds will
  // do. Held buttons ask for it again on every frame until one is let go.
  if (resetOrientation || cstate.Recentered() ||
      (HeldForRecenter(trigger()) && HeldForRecenter(touchpad()))) {
    ResetOrientation();
  }

  // The press that closes a menu must not also ask to quit.
  const bool menuActive = VFSDisplay::ActiveMenu != nullptr;
  if (!menuActive && !vfsWasActive && BackButton()) Devices::Get().system.ShowQuitConfirmation();
  // Saved after the test, so that the test still sees the last frame's menu.
  vfsWasActive = menuActive;
}

void PlayerInput::SetPlatform(Platform plat) {
  platform = plat;
  controllerState::SetPlatform(plat);
  cstate.Reset();
}

bool PlayerInput::IsLeftHanded() {
  switch (platform) {
    case Platform::kGearVR:
      return Input::controller(Hand::kLeft).connected;
    case Platform::kDD:
    case Platform::kViveFocus:
      return Input::current().dominantHand == Hand::kLeft;
    default:
      return false;
  }
}

void PlayerInput::ResetOrientation() {
  const PlayerController* player = PlayerController::Instance;
  const Quat heading = player ? player->object().localRotation() : kIdentity;
  OrientationOffset = Inverse(cstate.Orientation()) * heading;
  // Left set, this would make Update recentre on every frame.
  resetOrientation = false;
  cstate.RecenterProcessed();
}

bool PlayerInput::Telekenisis() {
  return trigger().JustDown() && (gazeObject.IsTK() || activeObject.IsTK());
}

bool PlayerInput::TKExit() {
  // With exits disabled, even losing the object does not end telekinesis.
  return tkExitEnabled && (trigger().JustDown() || !activeObject.IsTK());
}

bool PlayerInput::StartScanObject() {
  return trigger().JustDown() && (gazeObject.IsScanable() || activeObject.IsScanable());
}

bool PlayerInput::ScanObject() {
  return trigger().IsDown() && (gazeObject.IsScanable() || activeObject.IsScanable());
}

bool PlayerInput::Throw() {
  // The grace keeps this true over several frames, about four after the release at 60 frames a
  // second. Turning throwing off also cuts short a throw that is still within it.
  return throwEnabled &&
         (trigger().JustUp() || (!trigger().IsDown() && trigger().UpTime() < kThrowGrace));
}

bool PlayerInput::InGameMenuDoubleClick() {
  return (trigger().State() | trigger().LastState()) & ButtonInfo::kDoubleClick;
}

bool PlayerInput::EnableDebugMenu() {
  return trigger().DoubleClicked() && trigger().DoubleClickCount() == kDebugMenuDoubleClicks;
}

// At a corner such as (-0.6, -0.6) both this and DoubleClickDown hold. CheckSnapRotate asks for
// left first, so left wins.
bool PlayerInput::DoubleClickLeft() { return touchpad().DoubleClicked() && ClickLeft(); }

bool PlayerInput::DoubleClickRight() { return touchpad().DoubleClicked() && ClickRight(); }

bool PlayerInput::DoubleClickDown() {
  return touchpad().DoubleClicked() && cstate.rawLeftAxis.y < -kPadRim;
}

bool PlayerInput::DoubleClickUp() {
  return touchpad().DoubleClicked() && cstate.rawLeftAxis.y > kPadRim;
}

// Uses the raw axis, before the dead zones, so the rim is a real position on the pad: -0.6 counts
// and -0.5 does not.
bool PlayerInput::ClickLeft() { return touchpad().JustDown() && cstate.rawLeftAxis.x < -kPadRim; }

bool PlayerInput::ClickRight() { return touchpad().JustDown() && cstate.rawLeftAxis.x > kPadRim; }

bool PlayerInput::ClickButton() {
  return qvGazeInputModule::CastFromHand ? touchpad().IsDown() : trigger().IsDown();
}

bool PlayerInput::ClickButtonDown() {
  if (qvGazeInputModule::CastFromHand) return touchpad().IsDown() || trigger().IsDown();
  return trigger().JustDown();
}

bool PlayerInput::InGameMenuExit() {
  const VFSDisplay* menu = VFSDisplay::ActiveMenu;
  // Deeper in the menu than its root, the back button does not count as leaving.
  return !activeObject.IsGUI() || (BackButton() && menu && menu->AtRoot());
}

}  // namespace lodestone
