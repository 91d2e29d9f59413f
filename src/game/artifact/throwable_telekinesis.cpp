// The artifact's hold on an object that the player moves by telekinesis.

#include "engine/paths/path_mover.h"
#include "engine/physics/rigidbody.h"
#include "game/artifact/outline_on_gaze.h"
#include "game/artifact/throwable.h"
#include "game/framework/game_controller.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

constexpr float kMinKickUp = 1;
// Within these masses, a lighter object answers the touchpad faster.
constexpr float kLightestMass = 0.25f, kHeaviestMass = 1;
/// The share of its lag that the trailing pitch makes up in each step.
constexpr float kPitchFollow = 0.025f;
/// Per second, how much of its distance outside the allowed heights an object is pushed back.
constexpr float kHeightCorrection = 10;
constexpr float kBobFrequency = 3;
constexpr float kBeamDegreesPerFrame = 0.75f;

// Dividing slows the velocity without ever turning it round, however long the frame: a damping of
// 5 over 0.1 s divides by 1.5, and over 1 s by 6.
Vec3 Damped(Vec3 velocity) {
  return velocity / (1 + Time::delta() * GameController::Instance->TKMoveDamp);
}

}  // namespace

Rigidbody* Throwable::TelekinesisObject() const { return PlayerInput::ActiveObject().Body(); }

// The artifact's own state is not touched here. UpdateAttached notices that the player is in kTK
// and then enters the hold.
void Throwable::TriggerTK(Object* go) {
  PlayerInput::SetActiveObject(WorldObjectType::kTK, go);
  RotateTKControls = true;
  Player->TriggerTK(true);
  PlayerInput::EnableTKExit(false);
}

// Runs on entering kTK and again from StepHold when the held object changes. If there is no object
// or it has no OutlineOnGaze, it gives up early and StepHold tries again on its next call.
void Throwable::StartHold() {
  if (!TelekinesisObject()) PlayerInput::SetGazeObjectActive();
  Rigidbody* held = TelekinesisObject();
  if (!held) return;
  tkObjScript = held->GetComponent<OutlineOnGaze>();
  if (!tkObjScript) return;

  tkObjScript->SetState(OutlineOnGaze::State::kPickedUp);
  enforceTKHeightLimit = tkObjScript->EnforceTKHeightLimit;
  tkHeightLimit = tkObjScript->TKHeightLimit;
  tkHeightMin = tkObjScript->TKHeightMin;
  tkInitialHeight = tkObjScript->TKInitialHeight;
  TKMoveVel = kUp * std::max(tkObjScript->InitalKickUpVelocity, kMinKickUp);
  // A mass of 0.1 counts as 0.25 and gives four times the tuned acceleration; a mass of 5 counts
  // as 1 and gives it unchanged.
  TKMoveAccel =
      GameController::Instance->TKMoveAccel / Clamp(held->mass(), kLightestMass, kHeaviestMass);
  // Starting at the present pitch means that an arm already raised gives no lift at pick-up.
  tkYBias = Player->ElbowPitch;

  TKPath = held->GetComponent<PathSpeedMover>();
  if (TKPath) {
    held->SetKinematic(true);
    held->SetUseGravity(false);
  }
  // The beam begins on its object, so TurnBeam only has to follow later movement.
  tkBeamRot = RotationTowards(*held);
  if (!TKBeam) return;
  TKBeam->SetActive(true);
  TKBeam->LookAt(held->position());
}

void Throwable::StepHold() {
  if (Player->CurState() != PlayerController::State::kTK) return EndHold();
  Rigidbody* held = TelekinesisObject();
  if (!held || !tkObjScript || &tkObjScript->object() != &held->object()) return StartHold();

  const float push = TKMoveAccel * Time::delta();
  TKPath ? DrivePathRider(*held, push) : MoveFreeObject(*held, push);
}

void Throwable::EndHold() {
  if (tkObjScript) tkObjScript->SetState(OutlineOnGaze::State::kDropped);
  // The path mover keeps the speed it was last given, so it is stopped before the pointer is
  // dropped.
  if (TKPath) TKPath->speed = 0;
  tkObjScript = nullptr;
  TKPath = nullptr;
  TKMoveVel = kZero;
  RotateTKControls = false;
  SetState(State::kAttached);
}

// A quick pitch of the arm lifts or lowers the object; the effect fades while the arm is still.
float Throwable::LiftByPitch(float push) {
  // The bias closes 2.5% of the gap per step, so a held pitch loses about half its lift in 27
  // steps. The result is then limited to the same push that the touchpad can give.
  tkYBias = Lerp(tkYBias, Player->ElbowPitch, kPitchFollow);
  const float strength = tkObjScript->TKYAccel * GameController::Instance->TKMoveAccelY;
  return Clamp((Player->ElbowPitch - tkYBias) * strength * Time::delta(), -push, push);
}

void Throwable::MoveFreeObject(Rigidbody& held, float push) {
  const Vec3 change = RotateTKControls ? kForward * (-push * PlayerInput::LeftYAxis())
                                       : Vec3(push * PlayerInput::LeftXAxis(), LiftByPitch(push),
                                              push * PlayerInput::LeftYAxis());
  TKMoveVel = Damped(TKMoveVel + playerTransform->TransformDirection(change));

  Vec3 position = held.position() + TKMoveVel * Time::delta();
  // Heights count from tkInitialHeight, and anything below it counts as 0. With a start of 1 and a
  // limit of 3, an object at 5 is 4 above and 1 too high, so a step of 0.02 s brings it down by
  // 0.2. It eases back instead of snapping.
  const float above = std::max(0.0f, position.y - tkInitialHeight);
  const float tooLow = std::max(0.0f, tkHeightMin - above);
  const float tooHigh = enforceTKHeightLimit ? std::max(0.0f, above - tkHeightLimit) : 0;
  position.y += (tooLow - tooHigh) * kHeightCorrection * Time::delta();
  position.y +=
      tkObjScript->TKUpDownBob * static_cast<float>(std::sin(kBobFrequency * Time::now()));
  held.MovePosition(position);
  // The motion is kept in TKMoveVel, so the body must not carry a velocity of its own on top.
  held.SetVelocity(kZero);
}

// Only the x part of TKMoveVel is used, as the speed along the path; the mover does the moving.
// The upward kick from StartHold therefore has no effect here.
void Throwable::DrivePathRider(Rigidbody& held, float push) {
  const float stroke = RotateTKControls ? -PlayerInput::LeftYAxis() : PlayerInput::LeftXAxis();
  TKMoveVel = Damped(TKMoveVel + kRight * (push * stroke));
  held.SetVelocity(kZero);
  TKPath->speed = TKMoveVel.x;
}

Quat Throwable::RotationTowards(const Rigidbody& held) const {
  return LookRotation(held.position() - object().position());
}

void Throwable::TurnBeam() {
  const Rigidbody* held = TelekinesisObject();
  if (!held) return;
  // At most 0.75 degrees per call, so a turn of 45 degrees takes 60 calls and the beam trails a
  // fast object.
  tkBeamRot = RotateTowards(tkBeamRot, RotationTowards(*held), kBeamDegreesPerFrame);
  if (TKBeam) TKBeam->SetRotation(tkBeamRot);
}

}  // namespace lodestone
