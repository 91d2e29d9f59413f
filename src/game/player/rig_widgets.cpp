/*
 * Drives the small parts of the player's rig: a fuel bar, a helmet that trails the camera, a relay
 * from the controller's snap turns to a level event, and an object that offsets the camera. The
 * bar, the helmet and the camera offset are worked out anew each frame from the state of other
 * objects, while the relay acts only when its signal fires.
 */
#include "game/player/rig_widgets.h"

#include "game/player/player_controller.h"

namespace lodestone {
namespace {

// The dot of two unit quaternions is the cosine of half the angle between them, so 0.98 is a turn
// of about 23 degrees.
constexpr float kHelmetStillAlignment = 0.98f;

}  // namespace

LODESTONE_REGISTER(PlayerGasBar);

void PlayerGasBar::Describe(Type<PlayerGasBar>& type) {
  type.Field("maxBarScale", &PlayerGasBar::maxBarScale);
}

void PlayerGasBar::Start() {
  if (const Object* parent = object().parent()) {
    playerContr = parent->GetComponent<PlayerController>();
  }
  SetLength(maxBarScale);
  // Length per unit of fuel: a bar of 10 and a tank of 50 give 0.2, so 25 units of fuel show as 5.
  barScaleFactor = DivideOr(maxBarScale, playerContr->JetpackFuelMax, 0);
}

void PlayerGasBar::Update() {
  // The clamp keeps the bar within its full length even if the fuel exceeds the maximum read in
  // `Start`.
  SetLength(Clamp(playerContr->JetpackFuel * barScaleFactor, 0, maxBarScale));
}

void PlayerGasBar::SetLength(float length) {
  const Vec3 scale = object().localScale();
  object().SetLocalScale({length, scale.y, scale.z});
}

LODESTONE_REGISTER(SmoothHelmetMovement);

void SmoothHelmetMovement::Describe(Type<SmoothHelmetMovement>& type) {
  type.Field("CameraTransform", &SmoothHelmetMovement::CameraTransform);
  type.Field("HelmetPositionOffset", &SmoothHelmetMovement::HelmetPositionOffset);
  type.Field("Delay", &SmoothHelmetMovement::Delay);
  type.Field("SmoothStepLerp", &SmoothHelmetMovement::SmoothStepLerp);
}

Quat SmoothHelmetMovement::smoothStepLerp(Quat rotationA, Quat rotationB, float time) {
  // A quaternion and its negative are the same rotation, hence the absolute value.
  if (std::abs(Dot(rotationA, rotationB)) >= kHelmetStillAlignment) return rotationA;
  // With w fixed at 1 the result is close to unit length only while x, y and z are small.
  return {1, SmoothStep(rotationA.x, rotationB.x, time), SmoothStep(rotationA.y, rotationB.y, time),
          SmoothStep(rotationA.z, rotationB.z, time)};
}

void SmoothHelmetMovement::Update() {
  if (!CameraTransform) return;
  // The share of the current `Delay` that has passed: 0.1 of 0.25 seconds gives 0.4.
  const float t = DivideOr(timer, Delay, 1);
  object().SetPose(CameraTransform->position() + HelmetPositionOffset,
                   SmoothStepLerp ? smoothStepLerp(currentRotation, wantedRotation, t)
                                  : Slerp(currentRotation, wantedRotation, t));
  timer += Time::delta();
  if (timer < Delay) return;
  // The next turn starts from the pose really reached, not from `wantedRotation`: the pose was set
  // before the timer moved on, so it may fall short of the target, and starting at the target
  // would show as a jump.
  currentRotation = object().rotation();
  wantedRotation = CameraTransform->rotation();
  timer = 0;
}

LODESTONE_REGISTER(SnapTurnTutorial);

void SnapTurnTutorial::Describe(Type<SnapTurnTutorial>& type) {
  type.Field("OnSnapTurn", &SnapTurnTutorial::OnSnapTurn);
  type.Method("OnSnapTurnExecuted", &SnapTurnTutorial::OnSnapTurnExecuted);
}

void SnapTurnTutorial::OnEnable() {
  // Connected under this component as owner, which is the key `OnDisable` uses to disconnect.
  PlayerController::OnSnapRotate.Connect(*this, [this] { OnSnapTurnExecuted(); });
}

void SnapTurnTutorial::OnDisable() { PlayerController::OnSnapRotate.Disconnect(*this); }

LODESTONE_REGISTER(CameraController);

void CameraController::Describe(Type<CameraController>& type) {
  type.Field("CameraMoveTransform", &CameraController::CameraMoveTransform);
  type.Field("MainCamera", &CameraController::MainCamera);
}

void CameraController::Start() {
  // Read before the change of parent, since a local position depends on the parent. Afterwards
  // both objects share one parent, so `LateUpdate` can mix their local positions.
  LocalY = CameraMoveTransform->localPosition().y;
  CameraMoveTransform->SetParent(object().parent());
}

void CameraController::LateUpdate() {
  // With this object at (1, 0, 2), a `LocalY` of 1.5 and the camera at (0.1, 1.6, 0), the result
  // is (0.9, -0.1, 2).
  CameraMoveTransform->SetLocalPosition(object().localPosition() + kUp * LocalY -
                                        MainCamera->localPosition());
}

LODESTONE_REGISTER(HandController);

void HandController::Describe(Type<HandController>& type) {
  type.Field("throwableGO", &HandController::throwableGO);
  type.Field("TrackController", &HandController::TrackController);
}

LODESTONE_REGISTER(RigidBodyThrow);

}  // namespace lodestone
