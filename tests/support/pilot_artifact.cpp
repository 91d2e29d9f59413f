// What the pilot does with the artifact.

#include "engine/physics/rigidbody.h"
#include "game/artifact/throwable.h"
#include "game/framework/game_controller.h"
#include "game/player/player_controller.h"
#include "support/pilot.h"

namespace lodestone {
namespace {

constexpr float kNearEnough = 0.1f;
/// For a held object to lose its speed, or for the artifact to change hands.
constexpr float kPause = 0.5f;

bool ArtifactIs(Throwable::State state) { return Throwable::Instance->ArtifactState() == state; }

Vec3 HeldPosition() {
  return Handle<Rigidbody>(Throwable::Instance->TelekinesisObject())->position();
}

}  // namespace

void Pilot::ThrowAt(Vec3 point) {
  LookAt(point);
  Throw(Distance(Eye(), point));
}

bool Pilot::Recall() {
  DoubleClick();
  if (!WaitUntil([] { return ArtifactIs(Throwable::State::kAttached); }, 1)) return false;
  Wait(GameController::Instance->ThrowCoolDown + Time::delta());
  return true;
}

bool Pilot::Grab(Vec3 point) {
  LookAt(point);
  Click();
  return WaitUntil(
      [] { return ArtifactIs(Throwable::State::kTK) && Throwable::Instance->TelekinesisObject(); },
      1);
}

bool Pilot::CarryTo(Vec3 point, float maxSeconds) {
  constexpr float kBrakingDistance = 1.2f;
  constexpr float kLightestStroke = 0.25f;  // Clear of the dead zone.
  const auto steer = [&] {
    const Object& body = PlayerController::Instance->object();
    const Vec3 way = body.InverseTransformDirection(point - HeldPosition());
    const Vec2 level(way.x, way.z);
    const float stroke = Clamp(Length(level) / kBrakingDistance, kLightestStroke, 1);
    headset_.Touch(level * DivideOr(stroke, Length(level), 0));
    return Length(level) < kNearEnough;
  };
  const bool arrived = WaitUntil(steer, maxSeconds);
  headset_.Untouch();
  Wait(kPause);
  return arrived;
}

// The object rises for as long as the arm stays above where it has lately been, so the arm has to
// keep ahead of that.
bool Pilot::RaiseTo(float height, float maxSeconds) {
  constexpr float kForgetPerSecond = 1.25f;
  constexpr float kLeadPerMetre = 0.15f, kMaxLead = 0.25f;
  const float heading = EulerAngles(headset_.controller().orientation).y;
  float lately = PlayerController::Instance->ElbowPitch;
  const auto steer = [&] {
    const float way = height - HeldPosition().y;
    const float pitch = Clamp(lately + Clamp(way * kLeadPerMetre, -kMaxLead, kMaxLead), -1, 1);
    lately = Lerp(lately, pitch, kForgetPerSecond * Time::delta());
    headset_.controller().orientation = Euler(-std::asin(pitch) * kRadToDeg, heading, 0);
    return std::abs(way) < kNearEnough;
  };
  const bool arrived = WaitUntil(steer, maxSeconds);
  Wait(kPause);
  return arrived;
}

void Pilot::LetGo() {
  Click();
  Wait(kPause);
}

}  // namespace lodestone
