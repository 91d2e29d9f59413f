// The swing of the arm, the launch, the flight and the way back.

#include "engine/audio/audio_clip.h"
#include "engine/physics/rigidbody.h"
#include "game/artifact/shadow.h"
#include "game/artifact/throwable.h"
#include "game/artifact/wells/gravity_well.h"
#include "game/framework/game_controller.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

/// A swing must have counted more frames than this.
constexpr int kSwingFrames = 3;
constexpr float kWaitAfterWarp = 2;
constexpr float kMaxRange = 50;
constexpr float kRollingHeight = 0.085f;
constexpr float kCatchDistanceSquared = 0.1f;
/// The time left once a recall is overdue: short enough for one frame to close any gap.
constexpr float kOverdueRecallTime = 1.0f / 120;

const GameController& Tuning() { return *GameController::Instance; }

/// Whether a swing in `direction` is near enough to `ahead` to be thrown as it is.
bool PointsAhead(Vec3 direction, Vec3 ahead) {
  const float limit =
      direction.y > 0 ? Tuning().UpperThrowCorrectAngle : -Tuning().LowerThrowCorrectAngle;
  const float alignment = Dot(direction, ahead);
  return direction != kZero && alignment >= 0 && alignment >= std::cos(limit * kDegToRad);
}

}  // namespace

bool Throwable::CanThrow() const { return continuousThrowFrames > kSwingFrames; }

Vec3 Throwable::Velocity() const { return body->velocity(); }

void Throwable::KillVelocity() {
  body->SetVelocity(kZero);
  body->SetAngularVelocity(kZero);
}

void Throwable::MoveArtifact(Vec3 pos) { object().SetPosition(pos); }

void Throwable::WarpedPlayer() {
  if (body) body->SetVelocity(kZero);
  waitThrow = kWaitAfterWarp;
}

Vec3 Throwable::ArmDirection() const {
  const Vec3 arm = Player->ElbowThrowOrientation * kForward;
  if (!Tuning().AimAssist) return arm;
  // What points sideways is turned into reach.
  const Vec3 ahead = PlayerForward->forward();
  const Vec3 up = PlayerForward->up();
  const float sideways = std::abs(Dot(PlayerForward->right(), arm));
  return Normalized(ahead * Dot(ahead, arm) * (1 + sideways) + up * Dot(up, arm));
}

void Throwable::MeasureSwing() {
  const Handle<Object> elbow = Player->Elbow();
  const Handle<Object> shoulder = elbow->parent();
  throwPos =
      elbow->TransformPoint(Tuning().ThrowElbowOffset) + ArmDirection() * Tuning().ThrowArmLength;

  // In the body's frame, so that walking and turning are not mistaken for a swing.
  const Vec3 local = Inverse(Player->ParentElbowOrient) * (throwPos - shoulder->position());
  const Vec3 moved = local - lastLocalThrowPos.value_or(local);
  const float speed = DivideOr(Length(moved), Time::delta(), 0);
  swingMotion = Player->ParentElbowOrient * moved;
  lastLocalThrowPos = local;
  if (speed != 0) avgVelocity = speed + (avgVelocity - speed) * InstantaniousVelocityWeight;

  const bool fastEnough = avgVelocity >= Tuning().minThrowVelocity;
  if (!fastEnough) {
    continuousThrowFrames = 0;
  } else if (couldThrowLast) {
    ++continuousThrowFrames;
  }
  couldThrowLast = fastEnough;
}

bool Throwable::WantsToThrow() const {
  return CanThrow() && !TelekinesisObject() && PlayerInput::Throw();
}

void Throwable::Launch() {
  throwTarget = Tuning().ThrowTarget;
  const Vec3 velocity = LaunchVelocity();
  MoveArtifact(Player->ArtifactAttach()->position());
  body->SetVelocity(velocity);
}

Vec3 Throwable::LaunchVelocity() {
  const Vec3 hand = Player->ArtifactAttach()->position();
  if (throwTarget && throwTarget->activeAndEnabled() && throwTarget->Attract) {
    return GetTargetVelocity(throwTarget->object().position(), hand,
                             throwTarget->UseCustomTimeToHit, throwTarget->TimeToHitThrowTarget);
  }
  // The way of the swing, as its speed, apart from the player's own walking or flying: the body's
  // velocity has both, and a slow swing while walking would fly along the walk at the swing's
  // speed.
  const Vec3 ahead = PlayerForward->forward();
  const Vec3 swing = Normalized(swingMotion);
  if (PointsAhead(swing, ahead)) return swing * avgVelocity;
  return GetTargetVelocity(PlayerForward->position() + ahead * avgVelocity, hand, false, 1);
}

Vec3 Throwable::GetTargetVelocity(Vec3 target, Vec3 curPos, bool useCustomTime, float custTime) {
  const Vec3 way = target - curPos;
  const float gravity = Tuning().ThrowableGravity;
  // A custom time in which nothing could fly gives way to the natural one.
  const float time = useCustomTime && custTime > 0
                         ? custTime
                         : DivideOr(2 * std::sqrt(Length(way)), std::abs(gravity), 1);
  MoveArtifact(Player->ArtifactAttach()->position());
  if (time <= 0) return kZero;
  // The fall is added a physics step at a time, each step's speed before the move, which drops the
  // artifact by gravity x step x time / 2 below the smooth arc by the time it arrives: 7 cm over
  // 14 m. Half a step's fall more at the start takes it through the target itself.
  return way / time + kUp * (gravity * (time + Time::kFixedStep) / 2);
}

void Throwable::Fall(float gravityMultiple) {
  body->AddForce(kDown * (Tuning().ThrowableGravity * gravityMultiple), ForceMode::kAcceleration);
}

void Throwable::UpdateThrown() {
  // A field that is switched off tells nothing as it goes, yet the artifact is no longer in it.
  if (activeGravityWell && !activeGravityWell->activeAndEnabled()) {
    activeGravityWell = nullptr;
    if (RepelHitVFX) RepelHitVFX->SetActive(false);
  }
  body->SetKinematic(false);
  SetAnimatorFlag(kHoldingArtifact, false);
  if (Distance(playerTransform->position(), object().position()) > kMaxRange ||
      PlayerInput::Recall()) {
    return SetState(State::kRecall);
  }
  if (!PlayerInput::RecallEnabled() || activeGravityWell) return;

  if (Length(body->velocity()) < Tuning().AutoRecallSpeed) {
    SetState(State::kRecall);
  } else if (!triggeredRoll && Shadow::Instance &&
             Shadow::Instance->GroundDelta() < kRollingHeight) {
    PlaySFX(AudioArtifactRoll, SFXRollVolume, kSphereBank, true, kFlightSoundMin, kFlightSoundMax);
    triggeredRoll = true;
  }
}

// Covers the remaining distance in the remaining time, so a recall takes as long from anywhere.
void Throwable::UpdateRecall() {
  const Vec3 hand = Player->ArtifactAttach()->position();
  const Vec3 position = object().position();
  const float share = recallTime > 0 ? Time::delta() / recallTime : 1;
  recallTime -= Time::delta();
  if (recallTime < 0) recallTime = kOverdueRecallTime;

  body->SetKinematic(true);
  body->MovePosition(Lerp(position, hand, share));
  body->MoveRotation(RotateTowards(object().rotation(), kIdentity, Time::delta()));
  KillVelocity();
  if (DistanceSquared(position, hand) < kCatchDistanceSquared) SetState(State::kAttached);
}

}  // namespace lodestone
