// From a tracked head and one controller to a body, a camera and an arm.

#include "engine/animation/animator.h"
#include "engine/render/line_renderer.h"
#include "game/artifact/throwable.h"
#include "game/framework/game_controller.h"
#include "game/player/body_parameters.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

constexpr float kSnapAngle = 90;
constexpr float kSnapFadeTime = 0.25f;
// Floor for the launch angle in ThrowAssist: an offset of 10 gives way to 30, while an offset of
// 45 is used as it is.
constexpr float kMinThrowAssistPitch = 30;
constexpr float kAnimatorSwapTime = 0.016f;
constexpr float kLaserLength = 0.5f;

Quat Yaw(float degrees) { return AngleAxis(degrees, kUp); }

template <class T>
Handle<T> ByHand(Handle<T> left, Handle<T> right) {
  return GameController::Instance->IsLeftHanded() ? left : right;
}

/// Pitches a frame so that it aims a fixed angle above the horizon.
Quat ThrowAssist(Quat frame, float launchOffset) {
  const Vec3 forward = frame * kForward;
  const float pitch = std::atan2(forward.y, std::hypot(forward.x, forward.z)) * kRadToDeg;
  return AngleAxis(-std::max(kMinThrowAssistPitch, launchOffset) - pitch, kRight);
}

}  // namespace

Handle<Object> PlayerController::Elbow() const { return ByHand(LeftElbow, RightElbow); }

Handle<Object> PlayerController::ArtifactAttach() const {
  return ByHand(ArtifactAttachLeft, ArtifactAttachRight);
}

Handle<Object> PlayerController::MenuLight() const { return ByHand(LeftArmLight, RightArmLight); }

Handle<AnimatorController> PlayerController::AnimController() const {
  return ByHand(ControllerLeft, ControllerRight);
}

void PlayerController::UpdateOrientations() {
  FreezeHeadWhileLoading();
  // While the lock is on the last yaw is kept, so the head can turn without the body following.
  if (!ForwardDirectionLocked) lastLookYaw = LookAtTransform->localEulerAngles().y;

  const Quat snapTurns = PlayerInput::HeadOrientationOffset;
  const Quat bodyRotation = snapTurns * Yaw(lastLookYaw);
  object().SetLocalRotation(bodyRotation);
  if (ForwardDirection) ForwardDirection->SetLocalRotation(bodyRotation);

  // The camera's parent undoes the body's turn, and the steps it took to follow the head.
  const Quat counterTurn = Inverse(bodyRotation) * snapTurns;
  if (CameraRoot) {
    // For yaw turns this comes to minus the head's yaw: with the body at 110 and the snap turns at
    // 90 it is -20, so the head's own 20 is not counted twice.
    CameraRoot->SetLocalRotation(counterTurn);
    // The step is turned in the same way as the root's children, so subtracting it cancels the
    // head's movement. With no step taken the root sits at its pivot.
    CameraRoot->SetLocalPosition(CameraRootPivot - counterTurn * moveCapsule6DOFMoved);
  }

  const GameController& game = *GameController::Instance;
  const Quat rigRotation = PlayerRig->rotation();
  // The controller's rotation as seen from the body. Snap turns are in both factors and drop out:
  // body 110 and controller 130 leave an arm yaw of 20.
  const Quat arm = Inverse(bodyRotation) * PlayerInput::Orientation();
  ParentElbowOrient = rigRotation * bodyRotation;
  if (game.ThrowAssist) {
    ParentElbowOrient *= ThrowAssist(ParentElbowOrient, game.ThrowAssistLaunchOffset);
  }
  ElbowThrowOrientation = ParentElbowOrient * arm;
  UpdateElbow(rigRotation);

  Vec3 aim = arm * kForward;
  // An arm pointing behind is held to the side. A yaw of 150 gives x 0.5 and z -0.87; with z
  // raised to 0, normalising makes x 1, whereas the raw 0.5 would swing the arm back towards the
  // front.
  aim.z = std::max(aim.z, 0.0f);
  aim = Normalized(aim);
  ElbowPitch = aim.y;
  ElbowYaw = aim.x;
  if (!animator) return;
  animator->SetFloat(body::kElbowPitch, ElbowPitch);
  animator->SetFloat(body::kElbowYaw, ElbowYaw);
}

void PlayerController::UpdateElbow(Quat rigRotation) {
  Object* elbow = Elbow();
  if (!elbow) return;
  // kLocked and kWarpLocked clear this flag, and the forearm then rests in its unturned local
  // pose.
  if (!PlayerElbowEnabled) return elbow->SetLocalRotation(kIdentity);
  // The controller's rotation, about an axis turned to suit the way the forearm is modelled.
  const Quat bend = visElbowOrientAngle * PlayerInput::Orientation() * Inverse(visElbowOrientAngle);
  // The bend keeps the controller's angle but changes its axis: with an orient angle of 90 a pitch
  // becomes a roll. Setting the world rotation keeps the parent's pose out of it.
  elbow->SetRotation(rigRotation * visElbowYawOffset * bend);
}

void PlayerController::UpdateHandedness() {
  const bool left = GameController::Instance->IsLeftHanded();
  const float mirror = left ? -1 : 1;
  if (animator) animator->SetBool(body::kIsLeftHanded, left);
  visElbowOrientAngle = Yaw(mirror * ElbowOrientAngle);
  visElbowYawOffset = Yaw(mirror * ElbowYawOffset);
  // UpdateElbow turns just the pointing arm, so after a change of hand the other one would keep
  // its last rotation without this.
  if (Object* idle = left ? RightElbow : LeftElbow) idle->SetLocalRotation(kIdentity);
  if (left == isLeftHanded) return;

  UpdateAnimController();
  if (Artifact) Artifact->ReAttach();
  ShowLaser(LeftArmLight, left);
  ShowLaser(RightArmLight, !left);
  isLeftHanded = left;
}

void PlayerController::UpdateAnimController() {
  if (!animator) return;
  // The animator stays off across the swap, and RenableController turns it on again after its
  // wait.
  animator->SetEnabled(false);
  StartRoutine(RenableController());
  animator->SetController(AnimController());
}

Routine PlayerController::RenableController() {
  co_await Seconds(kAnimatorSwapTime);
  // Read after the wait, so that a menu entered in the meantime counts; both menu states want the
  // animator off.
  const bool inMenu = curState == State::kMainMenu || curState == State::kInGameMenu;
  if (animator && !inMenu) animator->SetEnabled(true);
}

void PlayerController::DisableHeadTracking() { LookAtTransform->SetLocalRotation(kIdentity); }

void PlayerController::CheckSnapRotate() {
  if (!snapRotateEnabled || !GameController::Instance->IsFadedIn()) return;
  if (PlayerInput::SnapRotateLeft()) {
    StartRoutine(SnapRotate(-kSnapAngle));
  } else if (PlayerInput::SnapRotateRight()) {
    StartRoutine(SnapRotate(kSnapAngle));
  } else if (PlayerInput::SnapRotate180()) {
    StartRoutine(SnapRotate(2 * kSnapAngle));
  }
}

Routine PlayerController::SnapRotate(float angle) {
  co_await doFadeOut(kSnapFadeTime, fade::FadeColors::kBlack);
  // Both offsets take the same turn, or the arm would swing against the body. Multiplying from the
  // left turns about the rig's up axis however the controller is held, and normalising stops
  // rounding errors from building up.
  PlayerInput::HeadOrientationOffset = Normalized(Yaw(angle) * PlayerInput::HeadOrientationOffset);
  PlayerInput::OrientationOffset = Normalized(Yaw(angle) * PlayerInput::OrientationOffset);
  OnSnapRotate.Emit();
  co_await doFadeIn(kSnapFadeTime, fade::FadeColors::kBlack);
}

void PlayerController::ShowLaser(Object* armLight, bool shown) {
  if (auto* line = armLight ? armLight->GetComponent<LineRenderer>() : nullptr) {
    line->SetEnabled(shown);
  }
}

void PlayerController::DisableLaserPointers() {
  ShowLaser(LeftArmLight, false);
  ShowLaser(RightArmLight, false);
}

Ray PlayerController::GetLaserPointerRay() {
  // Without an arm to point with, the player points with the head.
  if (!MenuLight() || !Elbow()) return {LookAtTransform->position(), LookAtTransform->forward()};
  const Object& light = *MenuLight();
  const Vec3 forearm = light.position() - Elbow()->position();
  const Ray ray{light.position(), Normalized(AngleAxis(ArmGazeRotationOffset, kRight) * forearm)};
  if (auto* line = light.GetComponent<LineRenderer>()) {
    line->SetPosition(0, ray.origin);
    line->SetPosition(1, ray.At(kLaserLength));
  }
  return ray;
}

void PlayerController::Recenter() {
  Object& rig = *PlayerRig;
  rig.SetLocalPosition(rig.localPosition() + rig.localRotation() * object().localPosition());
  // Has to follow the position, which needs the old rotation. For yaw turns, rig 30 and body 110
  // give a rig of -80, so the body then faces 30, the rig's old heading.
  rig.SetLocalRotation(Inverse(object().localRotation()) * rig.localRotation());
  object().SetLocalPosition(kZero);
}

float PlayerController::GlobalForwardYaw() const { return LookAtTransform->eulerAngles().y; }

float PlayerController::AppHeadArmAlignment() const {
  // 1 means that arm and head point the same way, 0 a right angle, -1 opposite ways. An elbow must
  // exist for the current hand.
  return Dot(Inverse(visElbowYawOffset) * Elbow()->forward(), LookAtTransform->forward());
}

float PlayerController::normalizedAngle(float eulerAngle, float min, float max) {
  return InverseLerp(min, max, eulerAngle);
}

void PlayerController::MouseAndJoystickLook() {
  if (axes == RotationAxes::MouseX) return;
  rotationY = Clamp(rotationY, minimumY, maximumY);
  LookAtTransform->SetLocalEulerAngles({-rotationY, LookAtTransform->localEulerAngles().y, 0});
}

}  // namespace lodestone
