/*
 * Drives the outline, light and colour of one material from two inputs: the gaze and the state of
 * the telekinesis hold. `LateAwake` prepares the material, then `Start` hooks up the hover events
 * and measures the distances that later steps compare with. `SetGazedAt` and `SetState` switch the
 * outline at once, but set only targets or colours for the light, whose intensity `Update` moves
 * frame by frame. `FixedUpdate` keeps the body's physics flags in line with the state and makes
 * the changes from held to dropped and from dropped to resting.
 */
#include "game/artifact/outline_on_gaze.h"

#include "engine/fsm/state_machine.h"
#include "engine/paths/path_mover.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/event_trigger.h"
#include "game/artifact/borrow_shader.h"
#include "game/framework/game_controller.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

constexpr float kBobScale = 0.7f;
constexpr float kMinDropTime = 0.25f;
constexpr float kRestingSpeedSquared = 0.0001f;
constexpr float kAttractShare = 0.5f;
constexpr float kCirclingSpeed = 4;  // Radians per second.
constexpr float kMinHighlight = 0.001f;
constexpr float TWO_PI = 6.2831855f;

const PropertyId kOutline = "_Outline";
const PropertyId kOutlineColor = "_OutlineColor";
const PropertyId kLightColor = "_LightColor";
const PropertyId kLightIntensity = "_LightIntensity";
const PropertyId kLightPosition = "_LightPosition";
const PropertyId kSpecularFocus = "_SpecularFocus";
const PropertyId kOutlineOn = "OUTLINE_ON";
const PropertyId kHighlightOn = "HIGHLIGHT_ATTRACT";

}  // namespace

LODESTONE_REGISTER(OutlineOnGaze);

void OutlineOnGaze::Describe(Type<OutlineOnGaze>& type) {
  type.Enum<State>({{"kResting", State::kResting},
                    {"kPickedUp", State::kPickedUp},
                    {"kDropped", State::kDropped}});
  type.Field("materialIn", &OutlineOnGaze::materialIn);
  type.Field("materialTemplate", &OutlineOnGaze::materialTemplate);
  type.Field("outlineThickness", &OutlineOnGaze::outlineThickness);
  type.Field("material", &OutlineOnGaze::material);
  type.Field("ObjectType", &OutlineOnGaze::ObjectType);
  type.Field("InitalKickUpVelocity", &OutlineOnGaze::InitalKickUpVelocity);
  type.Field("IsKinematicWhenResting", &OutlineOnGaze::IsKinematicWhenResting);
  type.Field("EnforceTKHeightLimit", &OutlineOnGaze::EnforceTKHeightLimit);
  type.Field("TKHeightLimit", &OutlineOnGaze::TKHeightLimit);
  type.Field("TKHeightMin", &OutlineOnGaze::TKHeightMin);
  type.Field("TKUpDownBob", &OutlineOnGaze::TKUpDownBob);
  type.Field("TKYAccel", &OutlineOnGaze::TKYAccel);
  type.Field("IsOnSpline", &OutlineOnGaze::IsOnSpline);
  type.Field("TKInitialHeight", &OutlineOnGaze::TKInitialHeight);
  type.Field("disableOutlineLargeObject", &OutlineOnGaze::disableOutlineLargeObject);
  type.Field("FSM", &OutlineOnGaze::FSM);
  type.Field("EventResting", &OutlineOnGaze::EventResting);
  type.Field("EventPickedUp", &OutlineOnGaze::EventPickedUp);
  type.Field("EventDropped", &OutlineOnGaze::EventDropped);
  type.Field("attractRadius", &OutlineOnGaze::attractRadius);
  type.Field("pulseSpeed", &OutlineOnGaze::pulseSpeed);
  type.Field("pulseMin", &OutlineOnGaze::pulseMin);
  type.Field("pulseMax", &OutlineOnGaze::pulseMax);
  type.Field("hlightSpeed", &OutlineOnGaze::hlightSpeed);
  type.Method("CurState", &OutlineOnGaze::CurState);
  type.Method("SetState", &OutlineOnGaze::SetState);
  type.Method("SetGazedAt", &OutlineOnGaze::SetGazedAt);
  type.Method("GazeEnter", &OutlineOnGaze::GazeEnter);
  type.Method("GazeExit", &OutlineOnGaze::GazeExit);
  type.Method("InitMaterial", &OutlineOnGaze::InitMaterial);
  type.Method("UpdateHighlightColor", &OutlineOnGaze::UpdateHighlightColor);
}

void OutlineOnGaze::LateAwake() {
  // Scales the described value in place, once: the default 0.01 becomes 0.007.
  TKUpDownBob *= kBobScale;
  body = GetComponent<Rigidbody>();
  // Holds the body still until the first `FixedUpdate` applies the flags of its state.
  if (body) body->SetKinematic(true);
  if (GetComponent<PathMover>()) {
    // The flag also keeps `FixedUpdate` from turning gravity on after a drop, so the object does
    // not fall off its path.
    IsOnSpline = true;
    IsKinematicWhenResting = true;
    if (body) body->SetUseGravity(false);
  }
  if (!materialIn) return;
  unshownMaterial = materialIn->Copy();
  // This has to come before the move below, which empties `unshownMaterial`. `material` only
  // refers to the copy and owns nothing.
  InitMaterial(unshownMaterial.get());
  if (auto* renderer = object().GetComponentInChildren<MeshRenderer>()) {
    renderer->AdoptMaterial(std::move(unshownMaterial));
  }
}

// Without a template the material is driven as it is, and `maxhighlightIntensity` keeps its value,
// which is 0 at first, so the light stays dark.
void OutlineOnGaze::InitMaterial(Material* newMaterial) {
  material = newMaterial;
  if (!material || !materialTemplate) return;
  const Material& values = *materialTemplate;
  BorrowShader(*material, values);

  outlineThickness = values.GetFloat(kOutline);
  gazeColor = values.GetColor(kOutlineColor);
  attractColor = values.GetColor(kLightColor);
  maxhighlightIntensity = values.GetFloat(kLightIntensity);
  material->SetFloat(kOutline, outlineThickness);
  material->SetColor(kOutlineColor, gazeColor);
  material->SetColor(kLightColor, attractColor);
  material->SetFloat(kLightIntensity, maxhighlightIntensity);
  material->SetFloat(kSpecularFocus, values.GetFloat(kSpecularFocus));
  material->SetVector(kLightPosition, values.GetVector(kLightPosition));

  material->DisableKeyword(kOutlineOn);
  material->DisableKeyword(kHighlightOn);
  material->DisableKeyword("SCAN_OBJECT");
}

void OutlineOnGaze::Start() {
  // Replaces any described value with the object's world height at the start.
  TKInitialHeight = object().position().y;
  if (const GameController* game = GameController::Instance) {
    // Squared to compare directly with `DistanceSqrFrom`: a distance of 5 is kept as 25. Without a
    // controller it stays 0, and no player counts as near.
    alertDistSqr = game->ProximityAlertDist * game->ProximityAlertDist;
  }
  EventTrigger::AddHoverUnlessAuthored(*this, &OutlineOnGaze::GazeEnter, &OutlineOnGaze::GazeExit);
  SetGazedAt(false);
}

void OutlineOnGaze::OnDestroy() {
  // Clears the active object only if it is this one, so the end of one object does not break the
  // hold on another.
  if (PlayerInput::ActiveObject().GO() == &object()) PlayerInput::ClearActive();
}

// Sets the target for the light, which `Update` then approaches. While the object is held, a new
// gaze brings no outline; `SetState` shows it at the release if the gaze is still there.
void OutlineOnGaze::SetGazedAt(bool gazedAt) {
  if (!material) return;
  gazing = gazedAt;
  if (gazing) {
    PlayerInput::SetGazeObject(ObjectType, &object());
    PlaceLight({});
    gazeHighlight = maxhighlightIntensity;
    if (curState != State::kPickedUp) ShowOutline(true);
  } else {
    PlayerInput::SetGazeObject(WorldObjectType::kInvalid, nullptr);
    gazeHighlight = 0;
    ShowOutline(false);
  }
  UpdateHighlightColor();
}

void OutlineOnGaze::UpdateHighlightColor() {
  if (!material) return;
  Color color = gazing ? gazeColor : attractColor;
  // The hold's colour outranks the gaze colour, which outranks the attract colour.
  if (curState == State::kPickedUp && GameController::Instance) {
    color = GameController::Instance->TKActiveHighlightColor;
  }
  material->SetColor(kLightColor, color);
}

// Setting the current state again does nothing, so the state machine gets an event only on a real
// change.
void OutlineOnGaze::SetState(State state) {
  if (state == curState) return;
  // The outline was hidden for the hold, and no new `GazeEnter` comes for an object that stayed
  // under the gaze.
  if (curState == State::kPickedUp && gazing) ShowOutline(true);
  if (state == State::kPickedUp) {
    PlaceLight({});
    ShowOutline(false);
  }
  // `CurState` still returns the old state during this call.
  if (FSM) FSM->SendEvent(EventOf(state));
  curState = state;
  // Has to follow the assignment, since the colour depends on `curState`.
  UpdateHighlightColor();
}

const std::string& OutlineOnGaze::EventOf(State state) const {
  if (state == State::kPickedUp) return EventPickedUp;
  return state == State::kDropped ? EventDropped : EventResting;
}

// Writes the flags again at each physics step, so a change made to them elsewhere lasts only until
// the next one. `dropTimer` is zeroed in the other two states and therefore counts from the latest
// drop.
void OutlineOnGaze::FixedUpdate() {
  if (!body) return;
  switch (curState) {
    case State::kResting:
      body->SetKinematic(IsKinematicWhenResting);
      dropTimer = 0;
      break;
    case State::kPickedUp: {
      body->SetUseGravity(false);
      body->SetKinematic(false);
      dropTimer = 0;
      const PlayerController* player = PlayerController::Instance;
      // The hold has no release call here: it ends as soon as the player is gone or leaves `kTK`.
      if (!player || player->CurState() != PlayerController::State::kTK) SetState(State::kDropped);
      break;
    }
    case State::kDropped:
      if (!IsOnSpline) {
        body->SetKinematic(false);
        body->SetUseGravity(true);
      }
      dropTimer += Time::delta();
      // A body just let go, or at the top of its arc, can be almost still. The minimum time covers
      // the first case, and the limit is a squared speed: 0.0001 stands for 0.01 units per second.
      if (dropTimer > kMinDropTime && LengthSquared(body->velocity()) < kRestingSpeedSquared) {
        SetState(State::kResting);
      }
      break;
  }
}

void OutlineOnGaze::Update() {
  // Taken before `Pulse`, which writes `hlight` itself, so that its change counts as one and
  // reaches the material.
  const float before = hlight;
  if (curState == State::kPickedUp) {
    Pulse();
  } else if (curState == State::kResting && ObjectType == WorldObjectType::kTK) {
    AttractNearbyPlayer();
  }
  // The stronger source wins: with a maximum of 1, a near player asks for 0.5 and a gaze for 1, so
  // the target is 1.
  const float target = std::max(gazeHighlight, attractHighlight);
  hlight = MoveTowards(hlight, target, hlightSpeed * Time::delta());
  if (hlight == before || !material) return;
  material->SetFloat(kLightIntensity, hlight);
  material->SetKeyword(kHighlightOn, hlight >= kMinHighlight);
}

// Moves `pulse` up and down in a straight line between its limits. With the defaults a swing
// covers 0.7 at 0.5 per second and takes 1.4 seconds.
void OutlineOnGaze::Pulse() {
  attracting = false;
  pulse += dpulse * Time::delta() * pulseSpeed;
  if (pulse > pulseMax || pulse < pulseMin) {
    // Without the clamp, a value past the limit could still be outside after the next, shorter
    // step and turn round again.
    pulse = Clamp(pulse, pulseMin, pulseMax);
    dpulse = -dpulse;
  }
  hlight = maxhighlightIntensity * pulse;
}

void OutlineOnGaze::AttractNearbyPlayer() {
  const PlayerController* player = PlayerController::Instance;
  attracting = player && player->DistanceSqrFrom(object()) < alertDistSqr;
  attractHighlight = attracting ? kAttractShare * maxhighlightIntensity : 0;
  // Under the gaze the light stays at the centre, where `SetGazedAt` put it; it circles only to
  // catch the eye of a player who looks elsewhere.
  if (!attracting || gazing) return;
  hlightAngle += kCirclingSpeed * Time::delta();
  // Taking off one full turn leaves the light where it is and keeps the angle small, so it loses
  // no precision over a long time.
  if (hlightAngle > TWO_PI) hlightAngle -= TWO_PI;
  PlaceLight(attractRadius * Vec2(std::cos(hlightAngle), std::sin(hlightAngle)));
}

void OutlineOnGaze::ShowOutline(bool shown) {
  // `disableOutlineLargeObject` overrides each request to show the outline, while the light still
  // works.
  if (material) material->SetKeyword(kOutlineOn, shown && !disableOutlineLargeObject);
}

void OutlineOnGaze::PlaceLight(Vec2 position) {
  if (material) material->SetVector(kLightPosition, {position, 0, 0});
}

}  // namespace lodestone
