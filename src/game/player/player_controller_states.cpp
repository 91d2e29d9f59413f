// The rig's state machine.

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/physics/character_capsule.h"
#include "game/artifact/scan/scan_object_reveal.h"
#include "game/artifact/shadow.h"
#include "game/artifact/throwable.h"
#include "game/framework/game_controller.h"
#include "game/player/body_parameters.h"
#include "game/player/gaze_input_module.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

// Measured down from the last place stood on, not from the top of a flight: having left the ground
// at 50, the player dies below -70.
constexpr float kFatalFall = 120;
/// The shadow has to be cast from the new place before it is believed.
constexpr float kMinGroundWait = 0.03f;
constexpr float kGroundTimeout = 3;
constexpr int kMaxGroundTimeouts = 3;
const Vec3 kMainMenuSeat{0, 1, 0};

}  // namespace

// The old state is undone first, then the new one is set up, and curState is written last because
// EnterState still reads the old value. Asking for the state already held does nothing, so its
// sounds do not restart.
void PlayerController::SetState(State newState) {
  if (newState == curState) return;
  ExitState(curState);
  if (newState == State::kScanning) {
    // Has to be set before EnterState, as EnterScanning works on it. A target already revealed
    // goes straight to its message: the nested call does the entering, and ExitState runs a second
    // time for the old state, which for kOnGround does nothing.
    lastScanObject = PlayerInput::GazeObject().ScanObject();
    if (lastScanObject && lastScanObject->IsRevealed()) return SetState(State::kScanRevealed);
  }
  EnterState(newState);
  curState = newState;
}

// While this runs, `curState` is still the state being left.
void PlayerController::EnterState(State state) {
  switch (state) {
    case State::kOnGround:
      if (curState == State::kFalling) {
        PlaySFX(AudioJetpackHiss, SFXJetpackVolume, kOneShotBank, false);
      }
      PlaySFX(nullptr, 1, kLoopBank, false);
      break;
    case State::kJetPack:
      PlayStartAndLoop(AudioJetpackStart, AudioJetpackLoop, SFXJetpackVolume);
      break;
    case State::kFalling:
      PlayStartAndLoop(JetpackFuel > 0 ? AudioJetpackStop : AudioJetpackNoFuel, AudioPlayerFalling,
                       SFXJetpackVolume);
      break;
    case State::kTK:
      PlayStartAndLoop(AudioTKStart, AudioTKLoop, SFXTKVolume);
      // The pad now moves the object. With rotated controls the player walks along with it.
      PlayerInput::MoveFilterX = 0;
      // The two filters scale the pad's axes in MoveX and MoveY, and ExitState puts them back to
      // 1.
      PlayerInput::MoveFilterY =
          Artifact && Artifact->RotateTKControls ? GameController::Instance->SpecialTKMoveSpeed : 0;
      break;
    case State::kScanning:
      EnterScanning();
      break;
    case State::kScanRevealed:
      EnterScanRevealed();
      break;
    case State::kLocked:
      if (animator) animator->SetFloat(body::kMoveSpeed, 0);
      PlayerElbowEnabled = false;
      break;
    case State::kWarpLocked:
      PlayerElbowEnabled = false;
      // UpdateOrientations then keeps the last head yaw, so the body holds its heading.
      ForwardDirectionLocked = true;
      break;
    case State::kDead:
      // StopTK asks for kOnGround from within this change, but the outer SetState writes curState
      // afterwards, so the player still ends up in kDead.
      StopTK();
      break;
    case State::kInGameMenu:
      EnterInGameMenu();
      break;
    case State::kMainMenu:
      EnterMainMenu();
      break;
    case State::kWaitForGround:
      waitForGroundTimer = 0;
      waitForGroundTimeoutCount = 0;
      break;
    case State::kWaitForWarp:
    case State::kNotInitialized:
      break;
  }
}

void PlayerController::ExitState(State state) {
  switch (state) {
    case State::kJetPack:
      if (JetpackFuel > 0) PlaySFX(AudioJetpackStop, SFXJetpackVolume, kOneShotBank, false);
      break;
    case State::kTK:
      PlayerInput::MoveFilterX = PlayerInput::MoveFilterY = 1;
      PlayerInput::ClearActive();
      StopBank(kLoopBank);
      PlaySFX(AudioTKStop, SFXTKVolume, kOneShotBank, false);
      break;
    case State::kScanning:
      ExitScanning();
      break;
    case State::kScanRevealed:
      ExitScanRevealed();
      break;
    case State::kLocked:
    case State::kWarpLocked:
      PlayerElbowEnabled = true;
      break;
    case State::kInGameMenu:
      ExitInGameMenu();
      break;
    case State::kMainMenu:
      ExitMainMenu();
      break;
    default:
      break;
  }
}

// The two sounds use separate banks, so the loop can be stopped without cutting off a one-shot,
// and the delay lets the start sound be heard first.
void PlayerController::PlayStartAndLoop(AudioClip* start, AudioClip* loop, float volume) {
  PlaySFX(start, volume, kOneShotBank, false);
  PlaySFXDelayed(loop, volume, kLoopBank, true, SFXLoopDelay);
}

void PlayerController::EnterInGameMenu() {
  if (InGameMenu) InGameMenu->SetActive(true);
  PlayerInput::EnableThrow(false);
  ForceReticleOn();
  // InGameMenuExit is true whenever the active object is not a GUI, so without this the menu could
  // close on the next update.
  PlayerInput::SetGazeObjectActive();
  PlaySFX(AudioMenuOn, 1, kLoopBank, false);
  if (animator) animator->SetEnabled(false);
  // From here on the touchpad, not the trigger, answers ClickButton.
  qvGazeInputModule::CastFromHand = true;
}

void PlayerController::ExitInGameMenu() {
  PlayerInput::EnableThrow(true);
  DisableLaserPointers();
  if (InGameMenu) InGameMenu->SetActive(false);
  ResetReticle();
  PlaySFX(AudioMenuOff, 1, kLoopBank, false);
  if (animator) animator->SetEnabled(true);
  qvGazeInputModule::CastFromHand = false;
}

void PlayerController::EnterMainMenu() {
  if (animator) animator->SetEnabled(false);
  GameController::Instance->SetDebugMenuEnabled(false);
  ForceReticleOn();
  HideBody();
  qvGazeInputModule::CastFromHand = true;
  ShowLaser(MenuLight(), true);
  Controller->SetEnabled(false);
}

void PlayerController::ExitMainMenu() {
  ResetReticle();
  ResetHelmet();
  PlayerInput::EnableThrow(true);
  qvGazeInputModule::CastFromHand = false;
  StartRoutine(InitAfterMainMenu());
  Controller->SetEnabled(true);
}

// One case runs per call, so a new state first acts on the next one, and the press that ended
// telekinesis is not read again at once by StateOnGround. The result follows the state the call
// began in: the call that closes the in-game menu still returns true. kWaitForGround differs,
// giving false as soon as ground is found.
bool PlayerController::UpdateState() {
  // Read before the switch, because StateFalling decides on it.
  inAir = !Controller->grounded();
  if (animator) animator->SetBool(body::kInAir, inAir);
  UpdateHandedness();

  switch (curState) {
    case State::kOnGround:
      StateOnGround();
      return false;
    case State::kJetPack:
      CheckSnapRotate();
      if (!JetpackOn) SetState(State::kFalling);
      return false;
    case State::kFalling:
      StateFalling();
      return false;
    case State::kTK:
      if (PlayerInput::TKExit()) SetState(State::kOnGround);
      return false;
    case State::kScanning:
      StateScanning();
      return false;
    case State::kScanRevealed:
      StateScanRevealed();
      return false;
    case State::kDead:
      StateDead();
      return true;
    case State::kInGameMenu:
      if (animator) animator->SetEnabled(false);
      if (InGameMenu) InGameMenu->SetActive(true);
      if (PlayerInput::InGameMenuExit()) {
        PlayerInput::ClearActive();  // Left as it is, it would open the menu again.
        SetState(State::kOnGround);
      }
      return true;
    case State::kMainMenu:
      object().SetLocalPosition(kMainMenuSeat);
      if (const Object* seat = sceneAttachLocation) {
        PlayerRigTransform->SetPose(seat->position(), seat->rotation());
      }
      return true;
    case State::kWaitForGround:
      return !FoundGround();
    case State::kLocked:
    case State::kWaitForWarp:
      return true;
    case State::kWarpLocked:
    case State::kNotInitialized:
      return false;
  }
  return false;
}

void PlayerController::StateOnGround() {
  CheckSnapRotate();
  qvGazeInputModule::GazeOffsetY = 1;
  // Refreshed while standing and left alone in the air, as StateFalling measures the fall from it.
  groundHeight = object().position().y;

  // The order sets the priority: a GUI wins over telekinesis, that over the jetpack, and that over
  // a scan. Footsteps run when none of them applies.
  if (PlayerInput::InGameMenuActive()) {
    SetState(State::kInGameMenu);
  } else if (PlayerInput::Telekenisis()) {
    TriggerTK(false);
  } else if (JetpackOn) {
    SetState(State::kJetPack);
  } else if (PlayerInput::StartScanObject()) {
    SetState(State::kScanning);
  } else {
    UpdateFootsteps();
  }
}

void PlayerController::StateFalling() {
  CheckSnapRotate();
  if (JetpackOn) {
    SetState(State::kJetPack);
  } else if (!inAir) {
    SetState(State::kOnGround);
  } else if (groundHeight - object().position().y > kFatalFall) {
    Die();
  }
}

void PlayerController::StateDead() {
  GameController& game = *GameController::Instance;
  // Waits until the screen is faded, so that the jump to the respawn place is not seen.
  if (!game.IsFaded()) return;
  game.FadeIn(fade::FadeColors::kRed);
  ReSpawn();
  SetState(State::kOnGround);
}

bool PlayerController::FoundGround() {
  waitForGroundTimer += Time::delta();
  if (Shadow::Instance && Shadow::Instance->GroundDelta() < kInfinity &&
      waitForGroundTimer > kMinGroundWait) {
    // The player may start falling in this very frame, which must not count from the last level.
    groundHeight = object().position().y;
    SetState(State::kOnGround);
    return true;
  }
  if (waitForGroundTimer > kGroundTimeout) {
    waitForGroundTimer = 0;
    // The third timeout, after about 9 seconds, puts the player in kOnGround without a shadow
    // having found any ground. The call still returns false.
    if (++waitForGroundTimeoutCount >= kMaxGroundTimeouts) SetState(State::kOnGround);
  }
  return false;
}

bool PlayerController::StandingOnGround() const {
  // Comparing with exactly 0 works because the dead zones have already been applied to these axes.
  return curState == State::kOnGround && PlayerInput::LeftXAxis() == 0 &&
         PlayerInput::LeftYAxis() == 0 && !PlayerInput::ActiveObject().IsLookGlass();
}

void PlayerController::TriggerTK(bool lockForwardDirection) {
  if (Artifact && Artifact->ArtifactState() != Throwable::State::kAttached) {
    Artifact->TriggerRecall();
  }
  SetState(State::kTK);
  // True keeps the body's heading while the head turns; StateOnGround passes false.
  ForwardDirectionLocked = lockForwardDirection;
}

void PlayerController::StopTK() {
  PlayerInput::ClearActive();
  SetState(State::kOnGround);
}

}  // namespace lodestone
