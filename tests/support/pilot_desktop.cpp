#include "support/pilot_desktop.h"

#include "engine/physics/rigidbody.h"
#include "game/artifact/throwable.h"
#include "game/framework/game_controller.h"
#include "game/player/button_info.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

using State = PlayerController::State;

/// A hand takes about this long to bring the mouse onto what the eye has found.
constexpr float kSweepTime = 0.25f;
/// The gaze's longest sweep, twice, at the walkthrough's 30 frames a second: as the pilot rests.
constexpr float kRestTime = 0.65f;
/// The most a hand turns the view in a second while walking.
constexpr float kTurningSpeed = 360;
/// Near enough to stop walking, and where short taps take over from a held key.
constexpr float kArrived = 0.25f;
constexpr float kNearby = 1.2f;
constexpr float kTap = 0.1f;
/// A person stops about where they meant to, and rather short of it than past.
constexpr float kMostShort = 0.25f;
/// Within this angle of the way ahead, W is worth holding while the view still turns.
constexpr float kWalkingCone = 35;

PlayerController& Player() { return *PlayerController::Instance; }

Quat Room() { return Player().PlayerRig->rotation() * PlayerInput::HeadOrientationOffset; }

/// Pitch (down) and yaw (right) of a direction, in degrees.
Vec2 AnglesOf(Vec3 direction) {
  return Vec2(-std::atan2(direction.y, std::hypot(direction.x, direction.z)),
              std::atan2(direction.x, direction.z)) *
         kRadToDeg;
}

Vec2 Difference(Vec2 to, Vec2 from) {
  return {to.x - from.x, std::remainder(to.y - from.y, 360.0f)};
}

/// The way to the point in the frame that the keys walk in.
Vec2 WalkingWay(Vec3 from, Vec3 to) {
  const Vec3 way = Player().ForwardDirection->InverseTransformDirection(to - from);
  return {way.x, way.z};
}

Vec3 HeldPosition() {
  return Handle<Rigidbody>(Throwable::Instance->TelekinesisObject())->position();
}

bool InAir() {
  return Player().CurState() == State::kJetPack || Player().CurState() == State::kFalling;
}

bool ArtifactIs(Throwable::State state) { return Throwable::Instance->ArtifactState() == state; }

}  // namespace

DesktopPilot::DesktopPilot(FakeHeadset& headset, std::function<void()> step, float frameTime,
                           uint64_t seed)
    : Pilot(headset, [this] { Frame(); }),
      headset_(headset),
      gameStep_(std::move(step)),
      frameTime_(frameTime),
      random_(seed) {
  desktop_.keysSteer = PlayerController::PadSteersAHold;
}

void DesktopPilot::Frame() {
  headset_.input = desktop_.Sample(frameTime_);
  desktop_.input.mouseDelta = {};
  gameStep_();
  if (afterFrame) afterFrame();
}

void DesktopPilot::Tap(Key key) {
  Set(key, true);
  Step();
  Set(key, false);
  Step();
}

void DesktopPilot::HoldWalkingKeys(Vec2 way) {
  // Eight ways, as two keys at once give the diagonals.
  constexpr float kDiagonal = 0.38f;  // sin(22.5 degrees)
  const Vec2 along = way / std::max(Length(way), 1e-6f);
  Set(Key{'W'}, Length(way) > 0 && along.y > kDiagonal);
  Set(Key{'S'}, Length(way) > 0 && along.y < -kDiagonal);
  Set(Key{'D'}, Length(way) > 0 && along.x > kDiagonal);
  Set(Key{'A'}, Length(way) > 0 && along.x < -kDiagonal);
}

void DesktopPilot::MoveMouse(Vec2 degrees) {
  // Mouse up is positive, and looks up.
  const Vec2 pixels = Vec2(degrees.y, -degrees.x) / Simulator::kDegreesPerPixel + pixelsLeft_;
  const Vec2 whole = glm::round(pixels);
  pixelsLeft_ = pixels - whole;
  desktop_.input.mouseDelta = whole;
}

Vec2 DesktopPilot::ViewAngles() {
  return AnglesOf(Inverse(Room()) * Player().LookAtTransform->forward());
}

Vec2 DesktopPilot::AnglesTo(Vec3 point) { return AnglesOf(Inverse(Room()) * (point - Eye())); }

Vec2 PixelsToLookAt(Vec3 point) {
  const Vec2 turn = Difference(AnglesOf(Inverse(Room()) * (point - Pilot::Eye())),
                               AnglesOf(Inverse(Room()) * Player().LookAtTransform->forward()));
  // Mouse up is positive, and looks up.
  return glm::round(Vec2(turn.y, -turn.x) / Simulator::kDegreesPerPixel);
}

float DesktopPilot::UnitFrom(std::mt19937_64& random) {
  // The engine's output is the same everywhere; the library's distributions are not.
  constexpr int kBits = 24;
  return static_cast<float>(random() >> (64 - kBits)) / static_cast<float>(1 << kBits);
}

float DesktopPilot::Unit() { return UnitFrom(random_); }

Vec2 DesktopPilot::AimError() {
  const float radius = kAimError * std::sqrt(Unit());
  const float angle = Unit() * 2 * kPi;
  return radius * Vec2(std::cos(angle), std::sin(angle));
}

float DesktopPilot::TimingError() { return kTimingError * (2 * Unit() - 1); }

Vec3 DesktopPilot::Misjudged(Vec3 point, Vec2 error) {
  const Vec3 eye = Eye();
  const Vec3 way = point - eye;
  const float distance = Length(way);
  if (distance < 1e-3f) return point;
  const Vec2 angles = AnglesOf(way) + error;
  const float pitch = -angles.x * kDegToRad, yaw = angles.y * kDegToRad;
  return eye + distance * Vec3(std::cos(pitch) * std::sin(yaw), std::sin(pitch),
                               std::cos(pitch) * std::cos(yaw));
}

Vec3 DesktopPilot::MisjudgedOnTheFloor(Vec3 point, Vec2 error) {
  // Looking nearly level, the floor's depth is no longer read from the angle.
  constexpr float kLowestDrop = 0.3f, kShallowest = 2;
  const Vec3 eye = Eye();
  const float drop = eye.y - point.y;
  const float across = LevelDistance(point, eye);
  if (drop < kLowestDrop || across < 1e-3f) return Misjudged(point, error);
  const float down = std::atan2(drop, across) * kRadToDeg + error.x;
  const float seenAcross =
      Clamp(drop / std::tan(std::max(down, kShallowest) * kDegToRad), across / 2, across * 2);
  const float yaw = (AnglesOf(point - eye).y + error.y) * kDegToRad;
  return {eye.x + seenAcross * std::sin(yaw), point.y, eye.z + seenAcross * std::cos(yaw)};
}

void DesktopPilot::SweepTo(Vec3 point, Vec2 error) {
  const int frames = std::max(1, static_cast<int>(std::lround(kSweepTime / frameTime_)));
  for (int left = frames; left > 0; --left) {
    // What is left of the way, as the eye sees it now, shared over the frames to come.
    MoveMouse(Difference(AnglesTo(point) + error, ViewAngles()) / static_cast<float>(left));
    Step();
  }
}

void DesktopPilot::TurnTowards(Vec3 point) {
  const Vec2 way = Difference(AnglesTo({point.x, Eye().y, point.z}), ViewAngles());
  const float most = kTurningSpeed * frameTime_;
  MoveMouse(glm::clamp(way, Vec2(-most), Vec2(most)));
}

bool DesktopPilot::WaitUntil(const std::function<bool()>& done, float maxSeconds) {
  bool waited = false;
  const bool met = Pilot::WaitUntil(
      [&] {
        if (done()) return true;
        waited = true;
        return false;
      },
      maxSeconds);
  if (met && waited && busy_ == 0) cueSeen_ = true;
  return met;
}

void DesktopPilot::LookAt(Vec3 point) {
  const Busy busy(*this);
  React();
  SweepTo(point, AimError());
  Wait(kRestTime);
}

void DesktopPilot::GlanceAt(Vec3 point) {
  MoveMouse(Difference(AnglesTo(point) + AimError(), ViewAngles()));
}

bool DesktopPilot::WalkTo(Vec3 goal, float maxSeconds) {
  const Busy busy(*this);
  const double giveUp = Time::now() + maxSeconds;
  bool arrived = false;
  const Vec3 towards = goal - Feet();
  const Vec3 level = Normalized(Vec3(towards.x, 0, towards.z));
  const float shortBy = std::min(kMostShort * Unit(), LevelDistance(goal, Feet()) / 2);
  const Vec3 point = goal - level * shortBy;
  React();
  // From afar: turn the view there and hold W. Near by, short taps, as a person edges onto a spot;
  // but in the air the keys stay down, steering, until the feet are over it.
  for (;;) {
    const float distance = LevelDistance(point, Feet());
    if (distance < kArrived) {
      arrived = true;
      break;
    }
    if (Time::now() >= giveUp) break;
    if (distance > kNearby) {
      TurnTowards(point);
      const float off = std::abs(Difference(AnglesTo(point), ViewAngles()).y);
      HoldWalkingKeys(off < kWalkingCone ? Vec2(0, 1) : Vec2(0));
      Step();
      continue;
    }
    HoldWalkingKeys(WalkingWay(Feet(), point));
    if (InAir()) {
      Step();
      continue;
    }
    Wait(kTap);
    HoldWalkingKeys({});
    (void)WaitUntil([] { return Length(Vec2(Player().Velocity.x, Player().Velocity.z)) < 0.3f; },
                    1);
  }
  HoldWalkingKeys({});
  Wait(kRestTime);
  return arrived || LevelDistance(point, Feet()) < kArrived;
}

bool DesktopPilot::AwaitCue(const std::function<bool()>& seen, float maxSeconds) {
  if (!WaitUntil(seen, maxSeconds)) return false;
  cueSeen_ = true;
  React();
  return true;
}

float DesktopPilot::Reaction() {
  return kFastestReaction + (kSlowestReaction - kFastestReaction) * Unit();
}

void DesktopPilot::React() {
  if (std::exchange(cueSeen_, false)) {
    Wait(Reaction());
  } else {
    Wait(kTimingError + TimingError());
  }
}

// A walk that goes on from the last one, the same way, is the key kept down: no new press.
void DesktopPilot::Walk(Vec2 pad, float seconds) {
  const Busy busy(*this);
  const bool goingOn = walkedWay_ == pad && Time::now() - walkEnded_ < 1.5 * frameTime_;
  if (!goingOn || cueSeen_) React();
  HoldWalkingKeys(pad);
  Wait(std::max(frameTime_, seconds + TimingError()));
  HoldWalkingKeys({});
  walkEnded_ = Time::now();
  walkedWay_ = pad;
}

bool DesktopPilot::WalkUntil(Vec2 pad, const std::function<bool()>& seen, float maxSeconds) {
  return WalkUntilAndReact(pad, seen, Reaction(), maxSeconds);
}

bool DesktopPilot::WalkUntilAndReact(Vec2 pad, const std::function<bool()>& seen, float reaction,
                                     float maxSeconds) {
  const Busy busy(*this);
  HoldWalkingKeys(pad);
  const bool shown = WaitUntil(seen, maxSeconds);
  if (shown) Wait(reaction);
  HoldWalkingKeys({});
  return shown;
}

void DesktopPilot::Fly(float seconds) {
  const Busy busy(*this);
  React();
  PressNow(Button::kTouchpad);
  Wait(std::max(frameTime_, seconds - frameTime_ + TimingError()));
  Press(Button::kTouchpad, false);
}

bool DesktopPilot::FlyTo(Vec3 goal, float maxSeconds) {
  const Busy busy(*this);
  if (!WaitUntil(JetpackRested, maxSeconds)) return false;
  // The eye keeps on the landing spot, off by as much as it errs; nearer, that is less.
  const Vec2 error = AimError();
  Vec3 point = Misjudged(goal, error);
  SweepTo({point.x, Eye().y, point.z}, error);
  const auto steer = [&] {
    point = Misjudged(goal, error);
    const float distance = LevelDistance(point, Feet());
    if (distance > kNearby) TurnTowards(point);
    HoldWalkingKeys(distance > kArrived ? WalkingWay(Feet(), point) : Vec2(0));
  };
  // The thumb comes off the pad early or late, as the eye judges the height.
  const float judged = TimingError();
  React();
  PressNow(Button::kTouchpad);
  const auto highEnough = [&] {
    steer();
    const float needed = point.y + kLandingClearance + LevelDistance(point, Feet()) * kGlideSlope;
    return Feet().y + Coast() + Player().Velocity.y * judged >= needed || Player().JetpackFuel <= 0;
  };
  const bool climbed = WaitUntil(highEnough, maxSeconds);
  Press(Button::kTouchpad, false);
  const auto down = [&] {
    steer();
    return !InAir();
  };
  const bool landed = climbed && WaitUntil(down, maxSeconds);
  HoldWalkingKeys({});
  Wait(kRestTime);
  return landed && Distance(Feet(), goal) < kLandingRadius;
}

void DesktopPilot::SnapTurn(Turn turn) {
  constexpr float kBothFades = 0.6f;
  const Busy busy(*this);
  React();
  Tap(turn == Turn::kLeft ? Key{'Q'} : turn == Turn::kRight ? Key{'E'} : Key{'X'});
  Wait(kBothFades);
}

void DesktopPilot::Press(Button button, bool down) {
  switch (button) {
    case Button::kTrigger:
      desktop_.input.mouseButtons.set(static_cast<size_t>(MouseButton::kLeft), down);
      break;
    case Button::kTouchpad:
      Set(Key::kSpace, down);
      break;
    case Button::kBack:
      Set(Key::kEscape, down);
      break;
  }
  Step();
}

void DesktopPilot::PressNow(Button button) {
  AwaitFreshPress(button);
  Press(button, true);
  LastPress(button) = Time::now();
}

void DesktopPilot::Hold(Button button) {
  const Busy busy(*this);
  React();
  PressNow(button);
}

void DesktopPilot::Release(Button button) {
  const Busy busy(*this);
  React();
  Press(button, false);
}

void DesktopPilot::Click(Button button) {
  constexpr float kDown = 0.1f, kUntilDelivered = 0.2f;
  const Busy busy(*this);
  React();
  PressNow(button);
  Wait(kDown);
  Release(button);
  Wait(kUntilDelivered);
}

// A double click of the trigger calls the artifact back, which R does too; the pad's is a turn.
void DesktopPilot::DoubleClick(Button button) {
  if (button != Button::kTrigger)
    throw std::logic_error("the desktop double-clicks the mouse only");
  const Busy busy(*this);
  React();
  AwaitFreshPress(button);
  Tap(Key{'R'});
  LastPress(button) = Time::now();
}

void DesktopPilot::Throw(float /*speed*/) {
  const Busy busy(*this);
  React();
  ++throws;
  Tap(Key{'F'});
}

void DesktopPilot::ThrowAt(Vec3 point) {
  const Busy busy(*this);
  React();
  SweepTo(point, AimError());
  Wait(kRestTime + TimingError());
  ++throws;
  Tap(Key{'F'});
}

bool DesktopPilot::Recall() {
  const Busy busy(*this);
  DoubleClick();
  if (!WaitUntil([] { return ArtifactIs(Throwable::State::kAttached); }, 1.5f)) return false;
  Wait(GameController::Instance->ThrowCoolDown + frameTime_);
  return true;
}

bool DesktopPilot::Grab(Vec3 point) {
  const Busy busy(*this);
  return Pilot::Grab(point);
}

// The stone goes where the eye takes the spot to be, and a spot on the floor is judged by how far
// below the view it lies: it may be nearer or farther than it looks.
bool DesktopPilot::CarryTo(Vec3 goal, float maxSeconds) {
  constexpr float kNearEnough = 0.12f, kBraking = 0.8f, kPause = 0.3f;
  const Busy busy(*this);
  React();
  const Vec3 point = MisjudgedOnTheFloor(goal, AimError());
  const double giveUp = Time::now() + maxSeconds;
  const auto way = [&] {
    const Object& body = Player().object();
    const Vec3 level = body.InverseTransformDirection(point - HeldPosition());
    return Vec2(level.x, level.z);
  };
  // Against a stop, the stone comes no nearer, and a person gives up pushing.
  constexpr float kStalled = 2, kProgress = 0.05f;
  float nearest = Length(way());
  double gainedAt = Time::now();
  while (Length(way()) >= kNearEnough && Time::now() < giveUp) {
    if (Length(way()) < nearest - kProgress) {
      nearest = Length(way());
      gainedAt = Time::now();
    }
    if (Time::now() - gainedAt > kStalled) break;
    HoldWalkingKeys(way());
    if (Length(way()) > kBraking) {
      Step();
      continue;
    }
    Wait(kTap);
    HoldWalkingKeys({});
    Wait(kPause);
  }
  HoldWalkingKeys({});
  Wait(0.5f);
  return Length(way()) < kNearEnough;
}

// With the right button down the mouse moves the arm, which lifts the stone while it stays above
// where it has lately been.
bool DesktopPilot::RaiseTo(float goal, float maxSeconds) {
  constexpr float kNearEnough = 0.1f, kPixelsPerFrame = 4;
  const Busy busy(*this);
  React();
  const Vec3 held = HeldPosition();
  const float height = Misjudged({held.x, goal, held.z}, AimError()).y;
  desktop_.input.mouseButtons.set(static_cast<size_t>(MouseButton::kRight));
  const bool arrived = WaitUntil(
      [&] {
        const float way = height - HeldPosition().y;
        desktop_.input.mouseDelta = {0, way > 0 ? kPixelsPerFrame : -kPixelsPerFrame};
        return std::abs(way) < kNearEnough;
      },
      maxSeconds);
  desktop_.input.mouseDelta = {};
  Wait(0.5f);
  return arrived;
}

bool DesktopPilot::OpenMenu() {
  constexpr int kAttempts = 5;
  const Busy busy(*this);
  React();
  for (int i = 0; i < kAttempts && Player().CurState() != State::kInGameMenu; ++i) {
    Tap(Key::kTab);
    (void)WaitUntil([] { return Player().CurState() == State::kInGameMenu; }, 4);
  }
  Wait(0.3f);
  return Player().CurState() == State::kInGameMenu;
}

}  // namespace lodestone
