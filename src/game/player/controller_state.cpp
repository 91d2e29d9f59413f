/*
 * Turns the hand controller's reading into an orientation, a filtered pad axis and button edges
 * for the frame. Both controller paths pick a hand and check its connection before they read it. A
 * missing controller centres the pad, leaves the buttons unpolled and runs a timer toward the
 * menu's prompt; one that is present has its pose, touchpad and buttons read in turn, and a prompt
 * raised here is taken down again.
 */
#include "game/player/controller_state.h"

#include <fmt/core.h>

#include "engine/core/time.h"
#include "game/framework/device_components.h"
#include "game/framework/game_controller.h"
#include "game/menus/in_game_menu.h"

namespace lodestone {
namespace {

/// A finger that lands off-centre should not make the player sidestep.
constexpr float kSidewaysDelay = 0.2f;
constexpr float kMissingBeforePrompt = 1;
constexpr float kPadMiddle = 0.5f;

// Indexed by the value of `InputPlatform`, as `kButtonNames` is by `Button`, so the order must
// follow the enums: platform value 0 with `kXAxis` gives "xbox_xaxis".
constexpr const char* kPlatformNames[] = {"xbox", "ps4",    "touch",     "dd",     "vive",
                                          "pc",   "gearvr", "vivefocus", "invalid"};
constexpr const char* kButtonNames[] = {"button1", "button2", "xaxis", "yaxis"};

void Poll(ButtonInfo& info, Hand hand, Button button) {
  info.Process(Input::Pressed(hand, button), Input::Released(hand, button),
               Input::Held(hand, button), Time::delta());
}

// The pad's -1..1 is shifted to 0..1 and back. With both bands at 0.1, a raw 0.3 becomes 0.65,
// leaves the dead zones as about 0.583 and returns as about 0.167.
float DeadZonedAxis(float raw, float edge, float center) {
  return Clamp(2 * controllerState::ProcessDeadZones((raw + 1) / 2, edge, center) - 1, -1, 1);
}

}  // namespace

void controllerState::SetPlatform(InputPlatform plat) {
  platform = plat;
  jetpackButtonName = GetName(plat, Button::kButton1);
  throwButtonName = GetName(plat, Button::kButton2);
  leftXAxisName = GetName(plat, Button::kXAxis);
  leftYAxisName = GetName(plat, Button::kYAxis);
}

std::string controllerState::GetName(InputPlatform plat, Button button) {
  return fmt::format("{}_{}", kPlatformNames[static_cast<size_t>(plat)],
                     kButtonNames[static_cast<size_t>(button)]);
}

float controllerState::ProcessDeadZones(float touch, float edge, float center) {
  // When the dead bands meet, the ramp between them has no width and the result steps.
  const float ramp = kPadMiddle - center - edge;
  if (touch <= kPadMiddle - center) {
    // With `edge` and `center` at 0.1 the ramp is 0.3 wide, so a touch of 0.25 gives 0.15 * 0.5 /
    // 0.3 = 0.25, and 0.4, the end of the ramp, gives 0.5.
    return touch < edge ? 0 : DivideOr((touch - edge) * kPadMiddle, ramp, kPadMiddle);
  }
  if (touch < kPadMiddle + center) return kPadMiddle;
  if (touch > 1 - edge) return 1;
  return kPadMiddle + DivideOr((touch - (kPadMiddle + center)) * kPadMiddle, ramp, 0);
}

void controllerState::Init() {
  for (ButtonInfo& info : buttonInfos) info.Init();
  Reset();
}

void controllerState::Reset() {
  rawLeftAxis = leftAxis = {};
  orientation = kIdentity;
}

void controllerState::ProcessGearVRController() {
  const Hand hand = Input::controller(Hand::kRight).connected ? Hand::kRight : Hand::kLeft;
  const ControllerSample& controller = Input::controller(hand);
  if (!controller.connected) return OnControllerMissing();

  OnControllerPresent();
  ReadPose(controller, true);
  ReadTouchpad(controller);
  // The qualifier is needed because this class has a `Button` enum of its own, which hides the
  // namespace's.
  Poll(button1(), hand, lodestone::Button::kTrigger);
  Poll(button2(), hand, lodestone::Button::kTouchpad);
  Poll(button3(), hand, lodestone::Button::kBack);
}

void controllerState::ProcessDayDreamController() {
  const Hand hand = GvrControllerInput::hand();
  const ControllerSample& controller = Input::controller(hand);
  if (!controller.connected) return OnControllerMissing();

  OnControllerPresent();
  // This controller reports a recentre when it first connects.
  ReadPose(controller, controllerConnected);
  // Set only after the pose is read, so a recentre in the first connected frame is dropped and
  // later ones count.
  controllerConnected = true;
  ReadTouchpad(controller);
  Poll(button1(), hand, lodestone::Button::kTrigger);
  Poll(button2(), hand, lodestone::Button::kTouchpad);
}

bool controllerState::processTouch(bool touching, bool& XIsTouching) {
  // Lifting the finger restarts the count. At 0.06 s a frame, `XIsTouching` turns true on the
  // fourth touched frame, at 0.24 s.
  touchTimer = touching ? touchTimer + Time::delta() : 0;
  XIsTouching = touchTimer >= kSidewaysDelay;
  return touching;
}

void controllerState::OnControllerMissing() {
  Reset();
  controllerErrorTime += Time::delta();
  // Only an unbroken absence adds up, since `OnControllerPresent` clears the time.
  if (controllerErrorTime < kMissingBeforePrompt || !InGameMenu::Instance) return;
  InGameMenu::Instance->ControllerError();
  InGameMenu::Instance->object().SetActive(true);
  controllerError = true;
}

void controllerState::OnControllerPresent() {
  controllerErrorTime = 0;
  // Without the flag, each connected frame would close a menu that was opened for another reason.
  if (!controllerError || !InGameMenu::Instance) return;
  InGameMenu::Instance->SetMainMenu();
  InGameMenu::Instance->object().SetActive(false);
  controllerError = false;
}

void controllerState::ReadPose(const ControllerSample& controller, bool trustRecenter) {
  // An all-zero quaternion is not a rotation, so it counts as no reading: identity takes its place
  // and its recentre is ignored.
  const bool known = controller.orientation != Quat(0, 0, 0, 0);
  orientation = known ? controller.orientation : kIdentity;
  recentered = known && trustRecenter && controller.recentered;
}

void controllerState::ReadTouchpad(const ControllerSample& controller) {
  bool sidewaysCounts = false;
  if (!processTouch(controller.touching, sidewaysCounts)) {
    rawLeftAxis = leftAxis = {};
    return;
  }
  // Without a `GameController` both bands are zero, and the pad passes through undamped.
  const GameController* game = GameController::Instance;
  const Vec2 edge = game ? game->DeadZoneEdge : Vec2();
  const Vec2 center = game ? game->DeadZoneCenter : Vec2();
  rawLeftAxis = controller.touch;
  leftAxis.x = sidewaysCounts ? DeadZonedAxis(rawLeftAxis.x, edge.x, center.x) : 0;
  leftAxis.y = DeadZonedAxis(rawLeftAxis.y, edge.y, center.y);
}

}  // namespace lodestone
