/*
 * Runs the arm light that opens the in-game menu. Pointer events set `gazing`, and `Update` then
 * times the look, arms the light and waits for a double click. The click just names this object to
 * PlayerInput; the light learns that the menu is open from the player's state, and `menuOn`
 * remembers which state was last shown. `everythingOff` keeps the switching off in mid-air from
 * being repeated each frame, and `lightOn` clears it.
 */
#include "game/menus/in_game_menu_lights.h"

#include "engine/render/line_renderer.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image_renderer.h"
#include "game/framework/game_controller.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

constexpr const char* kEmissiveAmount = "_EmissiveAmount";
constexpr const char* kEmissiveColor = "_EmissiveColor";
constexpr float kLitAmount = 1.25f;

}  // namespace

LODESTONE_REGISTER(InGameMenuLights);

void InGameMenuLights::Describe(Type<InGameMenuLights>& type) {
  using Self = InGameMenuLights;
  type.Enum<State>({{"kGazeTimerActive", State::kGazeTimerActive},
                    {"kWaitForButton", State::kWaitForButton},
                    {"kMenuOn", State::kMenuOn},
                    {"kWaitForGaze", State::kWaitForGaze},
                    {"kDisabled", State::kDisabled},
                    {"kInvalid", State::kInvalid}});
  type.Field("material", &Self::material);
  type.Field("ObjectType", &Self::ObjectType);
  type.Field("MenuOnColor", &Self::MenuOnColor);
  type.Field("MenuOffColor", &Self::MenuOffColor);
  type.Field("MenuCanClickColor", &Self::MenuCanClickColor);
  type.Field("VFXMenuOn", &Self::VFXMenuOn);
  type.Field("PressButtonText", &Self::PressButtonText);
  type.Field("GazeTimer", &Self::GazeTimer);
  type.Field("GazeMinTime", &Self::GazeMinTime);
  type.Field("minBlinks", &Self::minBlinks);
  type.Field("IsRightHand", &Self::IsRightHand);
  type.Method("lightOn", &Self::lightOn);
  type.Method("lightOff", &Self::lightOff);
  type.Method("setMenuStateOn", &Self::setMenuStateOn);
  type.Method("setMenuStateOff", &Self::setMenuStateOff);
  type.Method("GazeEnter", &Self::GazeEnter);
  type.Method("GazeExit", &Self::GazeExit);
  type.Method("SetState", &Self::SetState);
  type.Method("UpdateState", &Self::UpdateState);
}

void InGameMenuLights::lightOn() {
  material->SetFloat(kEmissiveAmount, kLitAmount);
  lightStateOn = true;
  // Something is lit again, so the next time the player leaves the ground `Update` must switch it
  // off anew.
  everythingOff = false;
}

void InGameMenuLights::lightOff() {
  material->SetFloat(kEmissiveAmount, 0);
  lightStateOn = false;
}

void InGameMenuLights::setMenuStateOn() {
  lightOn();
  material->SetColor(kEmissiveColor, MenuOnColor);
  VFXMenuOn->SetActive(true);
  menuOn = true;
}

// Changes colour and effect first and ends with the light out; a gaze that is still going on
// lights it again through `TimeGaze`.
void InGameMenuLights::setMenuStateOff() {
  material->SetColor(kEmissiveColor, MenuOffColor);
  VFXMenuOn->SetActive(false);
  menuOn = false;
  lightOff();
}

void InGameMenuLights::GazeEnter() {
  gazing = true;
  // Each look starts from zero: two looks of 2 s do not add up to the default 3.5 s.
  blinkTimer = 0;
  lightOn();
}

void InGameMenuLights::GazeExit() {
  gazing = false;
  ResetGaze();
  // An open menu keeps its light on when the pointer moves away.
  if (!menuOn) lightOff();
  PlayerInput::SetGazeObject(WorldObjectType::kInvalid, nullptr);
}

void InGameMenuLights::Awake() { lr = GetComponent<LineRenderer>(); }

void InGameMenuLights::Start() {
  setMenuStateOff();
  lr->SetEnabled(false);
  ProgressBar = GazeTimer->GetComponentInChildren<ImageRenderer>();
  ResetGaze();
  EventTrigger::AddHoverUnlessAuthored(*this, &InGameMenuLights::GazeEnter,
                                       &InGameMenuLights::GazeExit);
}

void InGameMenuLights::Update() {
  const GameController* game = GameController::Instance;
  const PlayerController* player = PlayerController::Instance;
  // Passes the right arm of a right-handed player and the left arm of a left-handed one. For a
  // right-handed player the left arm compares false with false, and stops here.
  if (!game || !player || IsRightHand == game->IsLeftHanded()) return;

  const bool inMenu = player->CurState() == PlayerController::State::kInGameMenu;
  // Off the ground the look cannot be timed, but an open menu is exempt. `gazing` is kept, so a
  // player who lands still looking begins a new count without a new `GazeEnter`.
  if (!inMenu && !player->StandingOnGround()) {
    if (everythingOff) return;
    ResetGaze();
    lightOff();
    everythingOff = true;
    return;
  }

  if (gazing && !menuOn) TimeGaze();
  // The work below is done only on the frame where the menu has opened or closed.
  if (inMenu == menuOn) return;
  if (inMenu) {
    setMenuStateOn();
  } else {
    setMenuStateOff();
  }
  lr->SetEnabled(inMenu);
}

void InGameMenuLights::OnDestroy() {
  // Clears the active object only if it is this one, so that another object's claim survives.
  if (PlayerInput::ActiveObject().GO() == &object()) PlayerInput::ClearActive();
}

void InGameMenuLights::TimeGaze() {
  lightOn();
  // Tested before this frame's time is added, so the light arms on the frame after the timer
  // reaches GazeMinTime.
  const bool armed = blinkTimer >= GazeMinTime;
  material->SetColor(kEmissiveColor, armed ? MenuCanClickColor : MenuOffColor);
  GazeTimer->SetActive(!armed);
  if (!armed) {
    blinkTimer += Time::delta();
    // Halfway through the default time the bar is half full: 1.75 / 3.5 = 0.5. The clamp holds the
    // last step, which usually overshoots, at 1.
    ProgressBar->fillAmount = Clamp01(blinkTimer / GazeMinTime);
    return;
  }
  PressButtonText->SetActive(true);
  // Reached only when armed, so a double click during the count does nothing here.
  if (PlayerInput::InGameMenuDoubleClick()) PlayerInput::SetGazeObject(ObjectType, &object());
}

void InGameMenuLights::ResetGaze() {
  blinkTimer = 0;
  GazeTimer->SetActive(false);
  PressButtonText->SetActive(false);
}

}  // namespace lodestone
