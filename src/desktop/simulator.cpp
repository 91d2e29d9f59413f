#include "desktop/simulator.h"

#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace lodestone {
namespace {

using Arm = Beat::Arm;

constexpr std::pair<Key, Gesture::Kind> kGestureKeys[] = {
    {Key{'F'}, Gesture::Kind::kThrow},     {Key{'R'}, Gesture::Kind::kRecall},
    {Key::kTab, Gesture::Kind::kOpenMenu}, {Key{'Q'}, Gesture::Kind::kTurnLeft},
    {Key{'E'}, Gesture::Kind::kTurnRight}, {Key{'X'}, Gesture::Kind::kTurnAround},
};
constexpr Key kLookingGlassKey{'G'};
constexpr Key kSwitchHandsKey{'H'};

constexpr float kMaxPitch = 85;
constexpr float kMaxArmSwing = 120;

// The right arm of templates/player/rig.yaml, from the eyes.
const Vec3 kRightElbow{0.22f, -0.23f, -0.06f};
constexpr float kForearmLength = 0.27f;
/// The laser crosses the line of sight at about the distance of the menus.
constexpr float kAimDistance = 3.5f;
/// The middle of the looking glass, from the elbow in the forearm's frame: where
/// templates/player/arm.yaml holds the artifact and templates/artifact/looking_glass.yaml the glass
/// over it.
const Vec3 kGlassMiddle{0, 0.195f, 0.46f};

/// The arm closes in on its aim at this rate per second. A swing that stopped dead would leave the
/// artifact believing that it still goes on.
constexpr float kArmEase = 22;
constexpr float kGlanceTime = 0.2f;

// A throw whose swing does not point ahead flies on an arc through the point on the line of sight
// that is as many metres away as the end of the throwing arm moved metres per second. So F swings
// that point at the speed that equals the distance to what the middle of the view is on.
/// The game's throwing arm, from the elbow to the point whose speed is measured.
constexpr float kThrowArmLength = 0.6f;
constexpr float kNearestThrow = 2;
constexpr float kFarthestThrow = 20;
/// The swing goes up and down below the line of sight, this deep. Wherever it is, it moves across
/// the view and never ahead, and the game measures its speed in every frame: a frame in which the
/// arm rested, or moved a little with the mouse, would lower the average by much.
constexpr float kSwingDepth = 30;
/// Short of a half turn, where the arm would only flick from straight up to straight down. Only
/// below 20 frames a second does a far throw need more, and then it falls short: at 10, of 11 m.
constexpr float kMaxSwingStep = 140;

/// A little more than the time in which the game takes two presses for a double click.
constexpr float kDoubleClickTime = 0.52f;
/// Short of the rim of the pad, where a double click is a snap turn.
constexpr float kInsideRim = 0.45f;
/// A key puts the thumb this far out at once, clear of the dead zone in the middle, and it slides
/// on to the rim in the time below. So a short tap moves a lifted stone a little, and by about as
/// much at any frame rate.
constexpr float kThumbFirstReach = 0.15f;
constexpr float kThumbSlideTime = 0.2f;

/// A yaw and then a pitch: in that order the hand does not spin when it points steeply.
Vec2 AnglesOf(Vec3 direction) {
  return Vec2(-std::atan2(direction.y, direction.z),
              std::atan2(direction.x, std::hypot(direction.y, direction.z))) *
         kRadToDeg;
}

/// The level forearm that brings the wrist in front of the chest.
Vec3 ForearmAcross(Vec3 elbow) {
  return {-elbow.x, 0, std::sqrt(kForearmLength * kForearmLength - elbow.x * elbow.x)};
}

Vec2 WalkingTouch(const DesktopInput& input) {
  const Vec2 touch(input.Held(Key{'D'}) - input.Held(Key{'A'}),
                   input.Held(Key{'W'}) - input.Held(Key{'S'}));
  return touch / std::max(Length(touch), 1.0f);
}

}  // namespace

InputSample Simulator::Sample(float frameTime) {
  if (Pressed(kSwitchHandsKey)) hand_ = hand_ == Hand::kRight ? Hand::kLeft : Hand::kRight;
  StartRequestedGesture();
  lastKeys_ = input.keys;

  const Beat beat = gesture_.Advance(frameTime);
  viewMark_.Follow();
  MoveHead(beat, frameTime);
  MoveArm(beat, frameTime);

  InputSample sample;
  sample.headRotation = Euler(head_.x, head_.y, 0);
  sample.dominantHand = hand_;
  ControllerSample& controller = sample.controllers[static_cast<size_t>(hand_)];
  controller = WorkButtons(beat, frameTime);
  controller.orientation = Euler(arm_.x, head_.y, 0) * Euler(0, arm_.y, 0);

  if (debugKeys_) {
    sample.keys = input.keys;
    sample.mouseButtons = input.mouseButtons;
    sample.mousePosition = input.mousePosition;
    sample.mouseDelta = input.mouseDelta;
  }
  return sample;
}

bool Simulator::Pressed(Key key) const {
  return input.Held(key) && !lastKeys_[static_cast<size_t>(key)];
}

void Simulator::StartRequestedGesture() {
  for (const auto& [key, kind] : kGestureKeys) {
    if (Pressed(key)) requested_ = kind;
  }
  // Back, while the menu is on its way, means not to open it; the game would take it for a wish
  // to quit, as there is no menu yet to go back in.
  if (Pressed(Key::kEscape)) {
    if (gesture_.CancelMenuOpening() || requested_ == Gesture::Kind::kOpenMenu) {
      requested_.reset();
      escapeHeldBack_ = true;
    } else if (gesture_.OpeningMenu()) {
      // The light has been clicked and the menu is on its way, but not yet there to go back in.
      escapeHeldBack_ = backAfterOpening_ = true;
    }
  }
  escapeHeldBack_ &= input.Held(Key::kEscape);
  if (!requested_ || gesture_.running()) return;
  // Clicks that began within an earlier press's window would be paired up wrongly.
  if (Gesture::ClicksPad(*requested_) && sincePadPress_ < kDoubleClickTime) return;
  gesture_.Start(*std::exchange(requested_, std::nullopt));
}

void Simulator::MoveHead(const Beat& beat, float frameTime) {
  const Vec2 turn = Vec2(-input.mouseDelta.y, input.mouseDelta.x) * kDegreesPerPixel;
  if (input.Held(MouseButton::kRight)) {
    armSwing_ = glm::clamp(armSwing_ + turn, -kMaxArmSwing, kMaxArmSwing);
  } else {
    armSwing_ = {};
    look_ = {Clamp(look_.x + turn.x, -kMaxPitch, kMaxPitch), Repeat(look_.y + turn.y, 360)};
  }

  const bool atWrist = beat.arm == Arm::kShowWrist;
  glance_ = MoveTowards(glance_, atWrist ? 1 : 0, frameTime / kGlanceTime);
  // The head comes back up to the menu, which opens at eye height.
  if (atWrist && glance_ == 1) look_.x = 0;
  const float wristPitch = AnglesOf(Elbow() + ForearmAcross(Elbow())).x;
  head_ = {SmoothStep(look_.x, wristPitch, glance_), look_.y};
}

void Simulator::MoveArm(const Beat& beat, float frameTime) {
  const float ease = 1 - std::exp(-kArmEase * frameTime);
  if (beat.arm != Arm::kSwing) {
    swingDown_ = 0;
    swingWay_ = 1;
    lastEye_.reset();
  }
  switch (beat.arm) {
    case Arm::kAim: {
      const Vec2 aim = input.Held(kLookingGlassKey) ? GlassOnGaze() : AimAlongGaze(kAimDistance);
      arm_ = Lerp(arm_, aim + armSwing_, ease);
      break;
    }
    case Arm::kShowWrist:
      arm_ = Lerp(arm_, AnglesOf(ForearmAcross(Elbow())), ease);
      break;
    case Arm::kSwing:
      Swing(frameTime);
      break;
  }
}

// Each frame's step has the length that gives the speed, so the game's average of the speed is
// that speed. A step too long for the depth flicks the arm to either side of the line of sight.
void Simulator::Swing(float frameTime) {
  const float chord = ThrowRange() * frameTime / kThrowArmLength;
  const float step = std::min(2 * std::asin(std::min(chord / 2, 1.0f)) * kRadToDeg, kMaxSwingStep);
  const float highest = step > kSwingDepth ? -step / 2 : 0;
  const float lowest = step > kSwingDepth ? step / 2 : kSwingDepth;
  const float next = swingDown_ + swingWay_ * step;
  if (next < highest || next > lowest) swingWay_ = -swingWay_;
  swingDown_ = Clamp(swingDown_ + swingWay_ * step, highest, lowest);
  // In the plane of the view, so that nothing of the swing is sideways.
  arm_ = {head_.x + swingDown_, 0};
}

float Simulator::ThrowRange() {
  const Camera* camera = Camera::main();
  if (!camera) return kFarthestThrow;
  const Object& eye = camera->object();
  // The eye as it will be when the game throws, later in this frame: a walking player comes
  // nearer by a frame's walk.
  const Vec3 from = eye.position() * 2.0f - lastEye_.value_or(eye.position());
  lastEye_ = eye.position();
  // What the artifact would meet, which leaves out the player, the artifact in hand and triggers.
  const int artifact = LayerNamed("Artifact");
  const LayerMask solid =
      artifact < 0 ? Physics::kRayLayers : Physics::LayersMeeting(artifact) & Physics::kRayLayers;
  const auto hit =
      Physics::Raycast({from, eye.forward()}, kFarthestThrow, solid, Triggers::kIgnore);
  return hit ? std::max(hit->distance, kNearestThrow) : kFarthestThrow;
}

Vec3 Simulator::Elbow() const { return kRightElbow * Vec3(hand_ == Hand::kLeft ? -1 : 1, 1, 1); }

Vec2 Simulator::AimAlongGaze(float distance) const {
  return AnglesOf(Euler(head_.x, 0, 0) * kForward * distance - Elbow());
}

Vec2 Simulator::SlideThumb(Vec2 aim, float frameTime) {
  for (int axis = 0; axis < 2; ++axis) {
    float& at = thumb_[axis];
    // A key let go of, or one for the other way, puts the thumb back in the middle at once.
    if (aim[axis] == 0 || at * aim[axis] < 0) at = 0;
    if (at == 0) at = std::min(kThumbFirstReach, std::abs(aim[axis])) * Sign(aim[axis]);
    at = MoveTowards(at, aim[axis], frameTime / kThumbSlideTime);
  }
  return thumb_;
}

DesktopInput Simulator::WalkingKeys(bool trigger) {
  constexpr Key kWalkingKeys[] = {Key{'W'}, Key{'A'}, Key{'S'}, Key{'D'}};
  // A click while something is held lets go of it in this very frame.
  const bool steering = keysSteer && keysSteer() && !(trigger && !triggerDown_);
  triggerDown_ = trigger;
  DesktopInput walking = input;
  for (const Key key : kWalkingKeys) {
    const auto index = static_cast<size_t>(key);
    spent_[index] = input.Held(key) && (spent_[index] || steering != steering_);
    walking.keys[index] = input.Held(key) && !spent_[index];
  }
  steering_ = steering;
  return walking;
}

// The glass sits above the forearm, so the forearm points a little below where the glass is to be.
// A few corrections find the angles that put it there, as the hand's turn moves it about.
Vec2 Simulator::GlassOnGaze() const {
  const Vec3 gaze = Euler(head_.x, 0, 0) * kForward;
  // Along the line of sight, as far from the elbow as the glass is.
  const float along = Dot(Elbow(), gaze);
  const float reach = Length(kGlassMiddle);
  const float distance =
      along + std::sqrt(std::max(along * along - Dot(Elbow(), Elbow()) + reach * reach, 0.0f));
  const Vec3 wanted = gaze * distance - Elbow();
  Vec2 angles = AnglesOf(wanted);
  for (int step = 0; step < 4; ++step) {
    const Vec3 held = Euler(angles.x, 0, 0) * Euler(0, angles.y, 0) * kGlassMiddle;
    angles += AnglesOf(wanted) - AnglesOf(held);
  }
  return angles;
}

ControllerSample Simulator::WorkButtons(const Beat& beat, float frameTime) {
  const bool trigger =
      beat.trigger ||
      (!gesture_.running() && (input.Held(MouseButton::kLeft) || input.Held(kLookingGlassKey)));
  // Both together never fly, and after two seconds would recentre the controller.
  const bool padDown = beat.ownsPad ? beat.padClick : input.Held(Key::kSpace) && !trigger;
  const bool padPressed = padDown && !padDown_;
  padDown_ = padDown;
  sincePadPress_ = padPressed ? 0 : sincePadPress_ + frameTime;

  ControllerSample controller;
  controller.connected = true;
  // The thumb never lifts, because the game ignores sideways input at the start of a touch.
  controller.touching = true;
  const Vec2 walking = SlideThumb(WalkingTouch(WalkingKeys(trigger)), frameTime);
  controller.touch = beat.ownsPad ? beat.touch : walking;
  if (padPressed && !beat.ownsPad) {
    controller.touch = glm::clamp(controller.touch, Vec2(-kInsideRim), Vec2(kInsideRim, 1));
  }
  controller.buttons[static_cast<size_t>(Button::kTrigger)] = trigger;
  controller.buttons[static_cast<size_t>(Button::kTouchpad)] = padDown;
  const bool opened = backAfterOpening_ && !gesture_.running();
  backAfterOpening_ &= !opened;
  controller.buttons[static_cast<size_t>(Button::kBack)] =
      (input.Held(Key::kEscape) && !escapeHeldBack_) || opened;
  return controller;
}

}  // namespace lodestone
