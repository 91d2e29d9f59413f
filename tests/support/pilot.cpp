/*
 * Turns a player's intentions, such as walking to a point or throwing, into head, controller and
 * button input on the fake headset. Input takes effect only when a frame runs, so methods set it
 * and then step; `Face`, `GlanceAt` and `Aim` only set it and leave the step to the caller.
 * Movement is closed-loop: `SteerTo` corrects gaze and thumb before each frame from where the
 * player is now. `Hold` keeps presses far enough apart that separate ones are not taken for a
 * double click, while `Tap` does not wait.
 */
#include "support/pilot.h"

#include "game/framework/game_controller.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

using State = PlayerController::State;

/// The longest gaze sweep, twice: one may have just begun.
constexpr int kGazeFrames = 20;
constexpr int kSettleFrames = 5;
constexpr float kArrived = 0.15f;
/// Within this distance the thumb eases off.
constexpr float kBrakingDistance = 0.6f;

PlayerController& Player() { return *PlayerController::Instance; }

/// The upright rotation that looks along a world direction, within `frame`.
Quat Facing(Vec3 direction, Quat frame) {
  // The direction is brought into `frame` first. Level (1, 0, 1) then gives yaw 45 and pitch 0; a
  // point above gives a negative pitch.
  const Vec3 d = Inverse(frame) * direction;
  return Euler(-std::atan2(d.y, std::hypot(d.x, d.z)) * kRadToDeg, std::atan2(d.x, d.z) * kRadToDeg,
               0);
}

}  // namespace

Pilot::Pilot(FakeHeadset& headset, std::function<void()> step)
    : headset_(headset), step_(std::move(step)) {}

// The height still gained after the thrust ends, as v²/2a: a force of 4 that falls by 2 a second
// gives 16 / 4 = 4 m. A negative force counts as zero, since squaring would turn a fall into a
// climb.
float Pilot::Coast() {
  const float force = std::max(Player().JetpackForce, 0.0f);
  return force * force / (2 * Player().JetpackForceLower);
}

bool Pilot::JetpackRested() {
  return Player().JetpackCoolDownTimer < 0 && Player().JetpackFuel >= Player().JetpackFuelMax;
}

Vec3 Pilot::Eye() { return Player().LookAtTransform->position(); }

Vec3 Pilot::Feet() {
  // The object's position is the middle of the body, so the feet are half a height below.
  return Player().object().position() + kDown * Player().GetPlayerHeight() / 2.f;
}

void Pilot::Step(int frames) {
  for (int i = 0; i < frames; ++i) step_();
}

void Pilot::Wait(float seconds) {
  // The half frame of tolerance below keeps rounding from adding a frame: 0.1 s at 60 frames a
  // second is 6 frames, not 7.
  const double end = Time::now() + seconds;
  while (Time::now() + Time::delta() / 2 < end) Step();
}

bool Pilot::WaitUntil(const std::function<bool()>& done, float maxSeconds) {
  const double end = Time::now() + maxSeconds;
  // The condition comes before the deadline, so success on the last frame still counts.
  while (!done()) {
    if (Time::now() >= end) return false;
    Step();
  }
  return true;
}

bool Pilot::AwaitCue(const std::function<bool()>& seen, float maxSeconds) {
  return WaitUntil(seen, maxSeconds);
}

void Pilot::Face(float pitch, float yaw) {
  // Head and controller turn together. The angles are those of the tracking space, not of the
  // world.
  headset_.controller().orientation = headset_.input.headRotation = Euler(pitch, yaw, 0);
}

void Pilot::GlanceAt(Vec3 point) {
  // The headset reports rotations within the rig, so the world direction has to be expressed in
  // this frame.
  const Quat room = Player().PlayerRig->rotation() * PlayerInput::HeadOrientationOffset;
  headset_.controller().orientation = headset_.input.headRotation = Facing(point - Eye(), room);
}

void Pilot::LookAt(Vec3 point) {
  GlanceAt(point);
  Settle(kGazeFrames);
}

void Pilot::Aim(Vec3 point) {
  const Quat room = Player().PlayerRig->rotation() * PlayerInput::OrientationOffset;
  // The ray starts at the elbow, not the eye, and the head stays as it is.
  headset_.controller().orientation = Facing(point - Player().Elbow()->position(), room);
}

void Pilot::PointAt(Vec3 point) {
  Step();  // The elbow goes where the body has turned.
  Aim(point);
  Settle(kSettleFrames);
}

// No real hand is perfectly still, and the artifact needs that to see that a swing has ended.
void Pilot::Settle(int frames) {
  constexpr float kTremor = 0.01f;
  const Quat rest = headset_.controller().orientation;
  // Counting down makes the last frame an even one, so the hand ends exactly at rest: 5 frames go
  // rest, tremor, rest, tremor, rest.
  for (int left = frames - 1; left >= 0; --left) {
    headset_.controller().orientation = rest * Euler(left % 2 == 0 ? 0 : kTremor, 0, 0);
    Step();
  }
}

float Pilot::SteerTo(Vec3 point) {
  const float distance = LevelDistance(point, Feet());
  // Close to the goal a small step would swing the direction widely, so the gaze stays and the
  // thumb alone corrects.
  if (distance > kBrakingDistance) GlanceAt({point.x, Eye().y, point.z});
  const Vec3 way = Player().ForwardDirection->InverseTransformDirection(point - Feet());
  // Full deflection from 0.6 m outwards, then in proportion: at 0.3 m the thumb is halfway.
  headset_.Touch(Vec2(way.x, way.z) / std::max(distance, kBrakingDistance));
  return distance;
}

bool Pilot::WalkTo(Vec3 point, float maxSeconds) {
  GlanceAt({point.x, Eye().y, point.z});
  // Lets the body turn towards the point before the first steering is worked out from it.
  Step();
  // Steering happens inside the condition, so it is renewed before every frame.
  const bool arrived = WaitUntil([&] { return SteerTo(point) < kArrived; }, maxSeconds);
  headset_.Untouch();
  Settle(kGazeFrames);
  return arrived;
}

void Pilot::Walk(Vec2 pad, float seconds) {
  headset_.Touch(pad);
  Wait(seconds);
  headset_.Untouch();
}

bool Pilot::WalkUntil(Vec2 pad, const std::function<bool()>& seen, float maxSeconds) {
  headset_.Touch(pad);
  const bool shown = WaitUntil(seen, maxSeconds);
  headset_.Untouch();
  return shown;
}

void Pilot::Fly(float seconds) {
  Hold(Button::kTouchpad);
  // `Hold` has already run one frame with the button down, so that one is taken off.
  Wait(seconds - Time::delta());
  Release(Button::kTouchpad);
}

// The limit holds separately for the rest, the climb and the descent, so a flight may take up to
// three times as long.
bool Pilot::FlyTo(Vec3 point, float maxSeconds) {
  if (!WaitUntil(JetpackRested, maxSeconds)) return false;
  GlanceAt({point.x, Eye().y, point.z});
  Hold(Button::kTouchpad);

  const auto highEnough = [&] {
    // The farther the goal, the more height is needed to glide there. The climb that remains after
    // release is counted in, so the thrust ends early enough not to overshoot.
    const float needed = point.y + kLandingClearance + SteerTo(point) * kGlideSlope;
    // Running out of fuel also ends the climb; the distance at landing then decides.
    return Feet().y + Coast() >= needed || Player().JetpackFuel <= 0;
  };
  const auto down = [&] {
    SteerTo(point);
    return Player().CurState() != State::kJetPack && Player().CurState() != State::kFalling;
  };
  const bool climbed = WaitUntil(highEnough, maxSeconds);
  Release(Button::kTouchpad);
  const bool landed = climbed && WaitUntil(down, maxSeconds);
  headset_.Untouch();
  Settle(kGazeFrames);
  return landed && Distance(Feet(), point) < kLandingRadius;
}

void Pilot::SnapTurn(Turn turn) {
  constexpr float kBothFades = 0.6f;
  // A fresh first press, then the tap as the second of a double click. The thumb moves to its side
  // in between, so the second press carries the direction.
  Hold(Button::kTouchpad);
  Release(Button::kTouchpad);
  headset_.Touch(turn == Turn::kAround ? Vec2(0, -1) : Vec2(turn == Turn::kLeft ? -1 : 1, 0));
  Tap(Button::kTouchpad);
  headset_.Untouch();
  Wait(kBothFades);
}

void Pilot::AwaitFreshPress(Button button) {
  // One frame more than the double-click time, so the next press surely starts a new click.
  const double fresh = ButtonInfo::DoubleClickTime() + Time::delta();
  const double last = LastPress(button);
  // After a restart the clock is back at zero.
  while (Time::now() >= last && Time::now() - last < fresh) Step();
}

void Pilot::Hold(Button button) {
  AwaitFreshPress(button);
  headset_.Hold(button);
  Step();
  // Noted after the step, which is the time of the frame that saw the press.
  LastPress(button) = Time::now();
}

void Pilot::Release(Button button) {
  headset_.Release(button);
  Step();
}

// Neither waits for a fresh press nor records one, which is what lets it be the second half of a
// double click.
void Pilot::Tap(Button button) {
  headset_.Hold(button);
  Step();
  Release(button);
}

void Pilot::Click(Button button) {
  constexpr float kUntilDelivered = 0.2f;
  Hold(button);
  Release(button);
  // Runs on until the click has been delivered, so the caller can look at its effect at once.
  Wait(kUntilDelivered);
}

void Pilot::DoubleClick(Button button) {
  Hold(button);
  Release(button);
  Tap(button);
}

void Pilot::Throw(float speed) {
  constexpr int kSwingFrames = 6;
  constexpr float kReleasePitch = -10;
  Hold();
  const Quat rest = headset_.controller().orientation;
  // The angle that moves the end of the throwing arm at that speed.
  const float chord = speed * Time::delta() / GameController::Instance->ThrowArmLength;
  // A chord c of the unit circle spans 2·asin(c/2). At 6 m/s, 1/60 s and an arm of 0.5 m, c is 0.2
  // and the step about 11.5 degrees.
  const float degreesPerFrame = 2 * std::asin(Clamp01(chord / 2)) * kRadToDeg;
  // Seven poses, swinging down to the release pitch of -10 degrees; with steps of 11.5 the first
  // is at 59.
  for (int left = kSwingFrames; left >= 0; --left) {
    const float pitch = kReleasePitch + degreesPerFrame * static_cast<float>(left);
    headset_.controller().orientation = rest * Euler(pitch, 0, 0);
    // The trigger opens only in the last pose, while the hand still moves at full speed.
    headset_.Hold(Button::kTrigger, left > 0);
    Step();
  }
  headset_.controller().orientation = rest;
}

bool Pilot::OpenMenu() {
  constexpr int kAttempts = 10;
  const float inwards = PlayerInput::IsLeftHanded() ? 1 : -1;
  // Taken once, so that repeated attempts do not drift and the player ends up facing the old way.
  const Vec3 heading = EulerAngles(headset_.input.headRotation);
  for (int i = 0; i < kAttempts && Player().CurState() != State::kInGameMenu; ++i) {
    // The body turns with the head, so the wrist has to come to the middle, in front of it.
    const Object& body = Player().object();
    const Vec3 elbow = body.InverseTransformPoint(Player().Elbow()->position());
    const float reach = Distance(Player().Elbow()->position(), Player().MenuLight()->position());
    // The turn that brings the wrist to the body's middle: an elbow 0.2 m aside with a reach of
    // 0.4 m needs asin(0.5), or 30 degrees.
    const float yaw = inwards * std::asin(Clamp01(std::abs(elbow.x) / reach)) * kRadToDeg;
    const Quat arm = Euler(0, heading.y + yaw, 0);
    headset_.controller().orientation = arm;
    Step();
    GlanceAt(Player().MenuLight()->position());
    // `GlanceAt` has turned the controller along with the head, so the arm is put back.
    headset_.controller().orientation = arm;
    Settle(kGazeFrames);
    DoubleClick();
  }
  Face(0, heading.y);
  Settle(kSettleFrames);
  return Player().CurState() == State::kInGameMenu;
}

void Pilot::SwitchHands() {
  InputSample& input = headset_.input;
  // The samples change places along with the dominance, so the dominant controller keeps its
  // connection, buttons and pose.
  std::swap(input.controllers[0], input.controllers[1]);
  input.dominantHand = input.dominantHand == Hand::kRight ? Hand::kLeft : Hand::kRight;
  Step();
}

}  // namespace lodestone
