// Walking, flying and falling. No force acts on the player: each frame ends in one move of the
// capsule. `MoveThrottle` carries the level speed and `JetpackForce` the vertical, both per tick.

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/random.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_material.h"
#include "game/artifact/props/exclude_triggers.h"
#include "game/framework/game_controller.h"
#include "game/player/body_parameters.h"
#include "game/player/jetpack_fuel_meter.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"
#include "game/player/warp_and_lock_player.h"

namespace lodestone {
namespace {

// Brings the Acceleration setting down to a throttle per tick: 1 becomes 0.1.
constexpr float kAccelerationScale = 0.1f;
constexpr float kCushionStrength = 1.5f;
/// With more upward throttle than this, the capsule stops hugging the ground.
constexpr float kLiftOffThrottle = 0.001f;
/// The speed at which footsteps come every `FootDownTime`.
constexpr float kFullStrideSpeed = 3;
constexpr float kStrideVariation = 0.15f;
/// The feet, in capsule heights below the centre.
constexpr float kFootDepth = 0.35f;
// How near to a lock point's pose counts as being there.
constexpr float kLockDistanceSquared = 0.001f;
// For rotations, a dot product of 0.999 means within about 5 degrees.
constexpr float kLockAlignment = 0.999f;

}  // namespace

// Turns values per tick into values for this frame, so motion doesn't depend on the frame rate.
float PlayerController::Ticks() const { return SimulationRate * Time::delta(); }

void PlayerController::UpdateJetpack() {
  JetpackOn = false;
  JetpackCoolDownTimer -= Time::delta();
  const bool mayFly =
      curState == State::kOnGround || curState == State::kJetPack || curState == State::kFalling;
  if (mayFly && PlayerInput::JetPack()) {
    // Restarted even when the tank is empty, so holding the input keeps Refill from starting.
    JetpackCoolDownTimer = JetpackCoolDownValue;
    Thrust();
  } else {
    Refill();
  }

  if (animator) animator->SetBool(body::kJetPack, JetpackOn);
  // MoveCapsule reads this y only to tell whether the player is lifting off; the height moved
  // comes from JetpackForce.
  MoveThrottle.y += JetpackForce * Ticks();
  if (JetpackFuelMeter) JetpackFuelMeter->SetFuelMeter(JetpackFuel);
}

void PlayerController::Thrust() {
  if (JetpackFuel <= 0) {
    JetpackDebugState = "OFF, No Fuel";
    return;
  }
  JetpackOn = true;
  // Tested first, so that breaking a fall uses up none of the ground boost time.
  if (JetpackForce < 0) {
    JetpackForce += (JetpackForceValue + JetpackForceLowerBoost) * Ticks();
    JetpackDebugState = "ON, Lower boost";
  } else if (JetpackBoosterTimer > 0) {
    JetpackBoosterTimer -= Time::delta();
    JetpackForce = std::min(JetpackForce + (JetpackForceValue + JetpackInitBoostForce) * Ticks(),
                            JetpackInitBoostForceMax);
    JetpackDebugState = "ON, Ground boost";
  } else {
    JetpackForce = std::min(JetpackForce + JetpackForceValue * Ticks(), JetpackForceMax);
    JetpackDebugState = "ON";
  }
  JetpackFuel = std::max(0.0f, JetpackFuel - JetpackBurnRate * Ticks());
}

void PlayerController::Refill() {
  // A timer at exactly zero still counts as cooling down. The early return also leaves
  // JetpackForce and the boost timer as they were.
  if (onSlideMaterial || JetpackCoolDownTimer >= 0) {
    JetpackDebugState = "OFF, Cooling down";
    return;
  }
  const float rate = inAir ? JetpackRefillRateAir : JetpackRefillRate;
  JetpackFuel = std::min(JetpackFuelMax, JetpackFuel + rate * Ticks());
  if (inAir) {
    JetpackDebugState = "OFF, Charging, in air";
  } else {
    // Standing on the ground gives back the whole boost and clears leftover vertical force, so the
    // next takeoff starts from zero.
    JetpackBoosterTimer = JetpackBoosterCoolDownValue;
    JetpackForce = 0;
    JetpackDebugState = "OFF, Charging, on ground";
  }
}

void PlayerController::UpdateMovement() {
  if (HaltUpdateMovement) return;
  if (curState == State::kWarpLocked) return UpdateWarpLock();

  float acceleration = Acceleration * kAccelerationScale * Ticks() * MoveScaleMultiplier;
  if (inAir) acceleration *= 1 + AirSpeedModifier;
  // On a slide the stick is ignored, and only the throttle added by Slide steers the player.
  const Vec2 pad = onSlideMaterial ? Vec2() : Vec2(PlayerInput::MoveX(), PlayerInput::MoveY());
  if (animator) animator->SetFloat(body::kMoveSpeed, std::abs(pad.y));

  const float ahead = pad.y > 0 ? pad.y : pad.y * BackAndSideDampen;
  const float aside = pad.x * BackAndSideDampen;
  // The walking frame turns with the body, which can stand in for it.
  const Object& frame = ForwardDirection ? *ForwardDirection : object();
  // Adds to the throttle, and damping sets the limit. With one tick a frame, a gain of 0.02 and
  // damping of 0.1 settle at 0.2, since (0.2 + 0.02) / 1.1 is 0.2 again.
  MoveThrottle += frame.TransformDirection({aside, 0, ahead}) * acceleration;
}

void PlayerController::UpdateWarpLock() {
  // A lock object that is gone or no longer locked ends the lock here, so its owner need not tell
  // the player.
  if (!playerLockObj || playerLockObj->State != WarpAndLockPlayer::LockState::kLocked) {
    SetState(State::kOnGround);
    playerLockObj = nullptr;
    if (fade::Instance) fade::Instance->Deactivate();
    return;
  }
  if (!warpLockPointReached) PullToLockPoint();
  // Cleared on each locked frame, so no earlier speed carries over when the lock ends.
  MoveThrottle = kZero;
  if (animator) animator->SetFloat(body::kMoveSpeed, 0);
}

void PlayerController::PullToLockPoint() {
  const GameController& game = *GameController::Instance;
  const Object& point = playerLockObj->object();
  Object& root = *PlayerRigTransform;
  Object& player = object();

  // The head sets the player object's own rotation, so the root turns, about the player.
  root.SetLocalPosition(root.localPosition() + root.localRotation() * player.localPosition());
  // The offset has just been added to the root, so the player stays in place. With an unturned
  // root at (1, 0, 0) and the player at (0, 0, 2), the root goes to (1, 0, 2) and the player to
  // zero.
  player.SetLocalPosition(kZero);
  const Quat facing = RotateTowards(player.rotation(), point.rotation(),
                                    game.WarpLockRotationSpeed * Time::delta());
  // Root rotation times the player's own must give the facing, so the player's own part is taken
  // out.
  root.SetLocalRotation(facing * Inverse(player.localRotation()));

  Vec3 target = point.position();
  if (HelmetEnabled() && AnimRigAttachHelmetOn && AnimRigAttachHelmetOff) {
    // Wearing the helmet moves the rig by this offset. If the helmet point is 0.1 higher, the
    // target drops by 0.1.
    target -= AnimRigAttachHelmetOn->position() - AnimRigAttachHelmetOff->position();
  }
  const Vec3 place = MoveTowards(player.position(), target, game.WarpLockMoveSpeed * Time::delta());
  root.SetLocalPosition(place);

  if (DistanceSquared(place, target) < kLockDistanceSquared &&
      std::abs(Dot(player.rotation(), point.rotation())) > kLockAlignment) {
    playerLockObj->SendEvent();
    // Ends the pull, so the event is sent once for this arrival.
    warpLockPointReached = true;
  }
}

void PlayerController::MoveCapsule() {
  MoveThrottle /= 1 + Damping * Ticks();
  Vec3 move = Vec3(MoveThrottle.x, 0, MoveThrottle.z) * Ticks();
  const float stride = Length(move);

  // Cleared on each move; Slide sets it again only while the ground still has a material.
  onSlideMaterial = false;
  if (!inAir) {
    // Slide changes MoveThrottle after this frame's move was worked out, so its push shows in the
    // next one.
    Slide();
  } else if (!JetpackOn) {
    Fall();
  }

  move.y = JetpackForce * Ticks();
  // Pressing down keeps the capsule on descending slopes and stairs.
  if (!inAir && MoveThrottle.y <= kLiftOffThrottle) {
    // Presses down by the larger of step height and stride: with 0.3 and 0.1 it is 0.3. A steep
    // slope taken fast then doesn't leave the capsule in the air.
    move.y -= std::max(Controller->stepOffset, stride);
  }
  // Skipped for a zero frame time to avoid dividing by zero. Height counts only in the air, so the
  // press to the ground isn't taken for falling.
  if (Time::delta() > 0) Velocity = Vec3(move.x, inAir ? move.y : 0, move.z) / Time::delta();

  Controller->Move(move + object().TransformDirection(FollowHead()));
}

void PlayerController::Fall() {
  JetpackForce = std::max(JetpackForce - JetpackForceLower * Ticks(), JetpackForceLowerMax);
  if (curState == State::kOnGround) SetState(State::kFalling);

  // The landing cushion brakes harder the nearer the ground is.
  const Ray below{object().position() + kDown * (Controller->height() / 2), -object().up()};
  // The ray starts on the capsule's own surface.
  const LayerMask skipped = ExcludeTriggers::EcludeTriggerMask() | LayerMask::Of(object().layer());
  if (const auto ground = Physics::Raycast(below, fallCheckDistance, ~skipped)) {
    // With a check distance of 2 and ground 0.5 away, nearness is 0.75.
    const float nearness = InverseLerp(fallCheckDistance, 0, ground->distance);
    // Falling velocity is negative, so subtracting this term raises the force and slows the drop.
    JetpackForce -=
        nearness * JetpackForceLower * Controller->velocity().y * kCushionStrength * Ticks();
  }
}

void PlayerController::Slide() {
  if (!groundCollider || !groundMaterial) return;
  onSlideMaterial = true;
  const Vec3 downhill = kDown * GameController::Instance->SlideScale + groundNormal * groundAngle;
  // Static friction of 1 gives no push, and 0.25 gives three quarters of it.
  MoveThrottle += downhill * (1 - groundMaterial->staticFriction) * Time::delta();
}

// Gives the step by which the capsule catches up with a head that has moved in the room.
Vec3 PlayerController::FollowHead() {
  const Vec3 head = LookAtTransform->localPosition();
  // Collects head movement that the capsule hasn't followed yet.
  moveCapsule6DOFAccum += head - lastLocalCamPos;
  lastLocalCamPos = head;

  const float stepLength = move6DOFSpeed * Time::delta();
  const float lagSquared = LengthSquared(moveCapsule6DOFAccum);
  // The lag must pass the limit to start a move; the flag from the last frame then lets the move
  // go on below it.
  moved6DOFLastFrame = lagSquared > moveCapsule6DOFLimit * moveCapsule6DOFLimit ||
                       (moved6DOFLastFrame && lagSquared > stepLength);
  if (!moved6DOFLastFrame) return kZero;

  const Vec3 step = Normalized(moveCapsule6DOFAccum) * stepLength;
  // Takes the step out of the lag, so the same head movement isn't followed twice.
  moveCapsule6DOFAccum -= step;
  moveCapsule6DOFMoved += step;
  return step;
}

void PlayerController::UpdateFootsteps() {
  const float pace = Clamp01(Length(Velocity) / kFullStrideSpeed);
  if (pace <= 0 || inAir) return;
  // At a speed of 1.5 pace is 0.5, so the timer runs at half rate. Standing or flying leaves it
  // where it was.
  footDownTimer -= pace * Time::delta();
  if (footDownTimer >= 0) return;

  // A time of 0.5 varies between 0.425 and 0.575, which keeps the steps from sounding mechanical.
  footDownTimer = FootDownTime * (1 + Random().Range(-kStrideVariation, kStrideVariation));
  PlaySFX(Random().Pick(footLeft ? AudioLeftFoot : AudioRightFoot), SFXFootStepVolume, kLoopBank,
          false);
  footLeft = !footLeft;
}

// Clears the throttle but leaves JetpackForce, so a rise or fall goes on.
void PlayerController::Stop() {
  Controller->Move(kZero);
  MoveThrottle = kZero;
}

void PlayerController::ChangeHeight(float newHeight) { Controller->SetHeight(newHeight); }

float PlayerController::GetPlayerHeight() const { return Controller->height(); }

float PlayerController::FootPosition() const {
  // Measured from the centre: at height 1 with a capsule 2 tall, the result is 0.3.
  return object().position().y - kFootDepth * Controller->height();
}

}  // namespace lodestone
