/*
 * Finds what the player looks or points at and turns it into interface events. In head mode
 * `Process` is a state machine that casts at most one ray a call: the middle of the view, then the
 * corners of a box, then those of a second box if neither a handler nor a gravity well was met.
 * `UpdateResultCache` folds each ray into the best hit so far, and `SendEvents` closes the sweep
 * by updating throw target, hover, selection, reticle and click. With `CastFromHand` a single ray
 * and a single call do all of this.
 */
#include "game/player/gaze_input_module.h"

#include "engine/core/service.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/artifact/wells/gravity_well.h"
#include "game/framework/game_controller.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"
#include "game/player/reticle.h"

namespace lodestone {
namespace {

/// A press is left alone for this long, so that it is seen before its click.
constexpr float kClickTime = 0.1f;
constexpr float kRangeTolerance = 0.001f;
const Vec2 kLeftTop{-1, 1}, kRightTop{1, 1}, kLeftBottom{-1, -1}, kRightBottom{1, -1};

const ShutdownHook kResetPointing([] {
  qvGazeInputModule::GazeOffsetY = 1;
  qvGazeInputModule::CastFromHand = false;
  qvGazeInputModule::CurrentGazeObject.clear();
});

float MaxGazeDist() { return GameController::Instance->MaxGazeDist; }

}  // namespace

LODESTONE_REGISTER(qvGazeInputModule);

void qvGazeInputModule::Describe(Type<qvGazeInputModule>& type) {
  type.Field("vrModeOnly", &qvGazeInputModule::vrModeOnly);
  type.Field("offsetX0", &qvGazeInputModule::offsetX0);
  type.Field("offsetY0", &qvGazeInputModule::offsetY0);
  type.Field("offsetX1", &qvGazeInputModule::offsetX1);
  type.Field("offsetY1", &qvGazeInputModule::offsetY1);
  type.Method("DisableGazePointer", &qvGazeInputModule::DisableGazePointer);
}

bool qvGazeInputModule::ShouldActivate() { return InputModule::ShouldActivate() && !vrModeOnly; }

void qvGazeInputModule::Deactivate() {
  DisableGazePointer();
  // Finishes a waiting press while its targets are still known; they are lost once `pointerData`
  // is cleared below.
  HandlePendingClick();
  MovePointerTo(pointerData, nullptr);
  eventSystem().Select(nullptr);
  // If it is activated again, it starts afresh.
  pointerData = {};
  curState = State::kCastCenter;
}

void qvGazeInputModule::DisableGazePointer() {
  if (gazePointer && GazedObject()) gazePointer->OnPointerExit(GazedObject());
}

bool qvGazeInputModule::IsPointerOverObject(int /*pointerId*/) const {
  return pointerData.entered != nullptr;
}

// Each step first weighs the ray of the step before.
void qvGazeInputModule::Process() {
  if (curState != State::kCastCenter) UpdateResultCache();
  switch (curState) {
    case State::kCastCenter:
      BeginSweep();
      break;
    case State::kCastLeftTop:
      // Only the centre ray has been weighed here, so a handler straight ahead ends the sweep on
      // its second call. A handler met by a corner does not, and all four corners are compared.
      if (foundEventHandler) {
        SendEvents();
      } else {
        CastCorner(kLeftTop, State::kCastRightTop);
      }
      break;
    case State::kCastRightTop:
      CastCorner(kRightTop, State::kCastLeftBottom);
      break;
    case State::kCastLeftBottom:
      CastCorner(kLeftBottom, State::kCastRightBottom);
      break;
    case State::kCastRightBottom:
      CastCorner(kRightBottom, State::kProcessCastResults);
      break;
    case State::kProcessCastResults:
      EndSweepOrWiden();
      break;
  }
  // Collected on each call, so that a press in the middle of a sweep is still there when the sweep
  // ends.
  clickButtonDown |= PlayerInput::ClickButtonDown();
}

void qvGazeInputModule::BeginSweep() {
  selectedRay = {};
  foundEventHandler = false;
  gravWell = nullptr;
  gravWellDist = kInfinity;
  clickButtonDown = false;
  gazeObjectPrevious = std::exchange(gazeObjectCur, nullptr);

  Cast({1, 1});
  if (CastFromHand) {
    UpdateResultCache();
    return SendEvents();
  }
  boxHalfSize = {offsetX0, offsetY0};
  retryCount = 0;
  curState = State::kCastLeftTop;
}

void qvGazeInputModule::EndSweepOrWiden() {
  // The count rises only when nothing was met: the first time 1 > 1 fails and the second box is
  // tried, the second time 2 > 1 ends the sweep. A sweep thus takes six calls with one box and ten
  // with both.
  if (foundEventHandler || gravWell || ++retryCount > 1) return SendEvents();
  boxHalfSize = {offsetX1, offsetY1};
  CastCorner(kLeftTop, State::kCastRightTop);
}

void qvGazeInputModule::CastCorner(Vec2 corner, State next) {
  // The offsets are fractions of the base point, not pixels. With a base of (500, 500), offsets of
  // 0.1 and a `GazeOffsetY` of 1, `kLeftTop` gives the factors (0.9, 1.1) and the point (450,
  // 550).
  Cast(Vec2(1, 1) + corner * boxHalfSize);
  curState = next;
}

void qvGazeInputModule::Cast(Vec2 factors) {
  const Vec2 base = CastFromHand ? LaserScreenPoint() : Camera::kScreenSize / 2.0f;
  pointerData.position = base * factors * Vec2(1, GazeOffsetY);
  lastCast = eventSystem().Raycast(pointerData.position);
}

// Where the head sees the laser meet the interface; the corner of the screen if it meets none.
Vec2 qvGazeInputModule::LaserScreenPoint() {
  PlayerController* player = PlayerController::Instance;
  if (!player) return {};
  rayFromHand = player->GetLaserPointerRay();
  const auto hit = Physics::Raycast(rayFromHand, MaxGazeDist(), LayerMask::Of("UI"));
  if (!hit) {
    // The far end of the laser becomes the point, so that the reticle still has a place.
    gazeHitPosWorld = rayFromHand.At(MaxGazeDist());
    return {};
  }
  if (!cam) cam = player->LookAtTransform->GetComponent<Camera>();
  if (!cam) return {};
  gazeHitPosWorld = hit->point;
  return Vec2(cam->WorldToScreenPoint(hit->point));
}

void qvGazeInputModule::UpdateResultCache() {
  Object* hit = lastCast.object;
  if (!hit || lastCast.distance - kRangeTolerance >= MaxGazeDist()) return;

  if (lastCast.distance < gravWellDist) {
    auto* well = hit->GetComponent<GravityWell>();
    if (well && well->enabled() && !well->DontTarget) {
      // Takes effect at once; `SendEvents` sets the target again, to null if the sweep met no
      // well.
      GameController::Instance->ThrowTarget = gravWell = well;
      gravWellDist = lastCast.distance;
    }
  }

  // A handler beats anything else; among equals the nearer wins.
  const bool handler = FindUiHandler(hit, UiEvent::kSelect) != nullptr;
  // A wall at 2 gives way to a handler at 5; a later wall at 1 changes nothing, while a handler at
  // 4 takes over.
  if (handler == foundEventHandler ? lastCast.distance < selectedRay.distance : handler) {
    selectedRay = lastCast;
    foundEventHandler = handler;
  }
}

Object* qvGazeInputModule::GazedObject() const {
  return selectedRay.distance < MaxGazeDist() ? selectedRay.object.get() : nullptr;
}

void qvGazeInputModule::SendEvents() {
  curState = State::kCastCenter;
  gazeObjectCur = GazedObject();
  // While nothing is hit the pointer keeps its last hit, and a press goes there.
  if (gazeObjectCur) pointerData.currentHit = selectedRay;
  clickButtonDown |= PlayerInput::ClickButtonDown();

  GameController::Instance->ThrowTarget = gravWell;
  CurrentGazeObject = gazeObjectCur ? std::string_view(gazeObjectCur->name()) : "None";
  MovePointerTo(pointerData, gazeObjectCur);
  UpdateSelection();
  UpdateReticle();

  // A press at 1.0 s is left alone until 1.1 s; the first sweep to end after that with the button
  // up sends the click.
  if (Time::now() - pointerData.clickTime < kClickTime) return;
  if (clickButtonDown) {
    if (!pointerData.eligibleForClick) HandlePress();
  } else if (!PlayerInput::ClickButton()) {
    HandlePendingClick();
  }
}

void qvGazeInputModule::UpdateSelection() {
  Object* selected = eventSystem().selected();
  // Gaze does not select by itself: it keeps the present selection updated while resting on it,
  // and clears it on leaving.
  if (FindUiHandler(gazeObjectCur, UiEvent::kSelect) == selected) {
    SendUiEvent(selected, UiEvent::kUpdateSelected, pointerData);
  } else {
    eventSystem().Select(nullptr);
  }
}

void qvGazeInputModule::UpdateReticle() {
  if (!gazePointer) return;
  // A pending press keeps the reticle interactive even after the gaze has left the target.
  const bool interactive =
      pointerData.pressTarget || FindUiHandler(gazeObjectCur, UiEvent::kPointerClick);
  if (gazeObjectPrevious && gazeObjectPrevious != gazeObjectCur) {
    gazePointer->OnPointerExit(gazeObjectPrevious);
  }
  gazePointer->SetPointerTarget(GetIntersectionPosition(), interactive);
}

void qvGazeInputModule::HandlePress() {
  Pointer& pointer = pointerData;
  const Handle<Object> pressed = pointer.currentHit.object;
  pointer.pressPosition = pointer.position;
  pointer.pressHit = pointer.currentHit;
  pointer.pressTarget = BubbleUiEvent(pressed, UiEvent::kPointerDown, pointer);
  // If nothing takes the press itself, the click handler becomes the target, so that the release
  // and the click have a receiver.
  if (!pointer.pressTarget) pointer.pressTarget = FindUiHandler(pressed, UiEvent::kPointerClick);
  pointer.dragTarget = FindUiHandler(pressed, UiEvent::kDrag);
  SendUiEvent(pointer.dragTarget, UiEvent::kPotentialDrag, pointer);

  pointer.rawPressTarget = pressed;
  pointer.eligibleForClick = true;
  pointer.delta = {};
  pointer.dragging = false;
  pointer.useDragThreshold = true;
  pointer.clickCount = 1;
  pointer.clickTime = Time::now();
}

void qvGazeInputModule::HandlePendingClick() {
  Pointer& pointer = pointerData;
  if (!pointer.eligibleForClick && !pointer.dragging) return;

  SendUiEvent(pointer.pressTarget, UiEvent::kPointerUp, pointer);
  // A press that is still eligible ends as a click. Otherwise a drag ends: the drop goes to the
  // pointer's current hit, the end to the object being dragged.
  if (pointer.eligibleForClick) {
    SendUiEvent(pointer.pressTarget, UiEvent::kPointerClick, pointer);
  } else {
    BubbleUiEvent(pointer.currentHit.object, UiEvent::kDrop, pointer);
    SendUiEvent(pointer.dragTarget, UiEvent::kEndDrag, pointer);
  }

  pointer.pressTarget = pointer.rawPressTarget = pointer.dragTarget = nullptr;
  pointer.eligibleForClick = pointer.dragging = false;
  pointer.clickCount = 0;
  pointer.clickTime = 0;
}

void qvGazeInputModule::HandleDrag() {
  Pointer& pointer = pointerData;
  if (pointer.delta == Vec2() || !pointer.dragTarget) return;
  if (!pointer.dragging) {
    SendUiEvent(pointer.dragTarget, UiEvent::kBeginDrag, pointer);
    pointer.dragging = true;
  }
  // A drag that belongs to another object than the press cancels the press, so that letting go
  // ends in a drop and not in a click.
  if (pointer.pressTarget != pointer.dragTarget) {
    SendUiEvent(pointer.pressTarget, UiEvent::kPointerUp, pointer);
    pointer.eligibleForClick = false;
    pointer.pressTarget = pointer.rawPressTarget = nullptr;
  }
  SendUiEvent(pointer.dragTarget, UiEvent::kDrag, pointer);
}

Ray qvGazeInputModule::GetLastRay() const {
  if (CastFromHand) return rayFromHand;
  const Camera* camera = pointerData.currentHit.camera;
  if (!camera) return {kZero, kZero};
  return {camera->object().position(), camera->object().forward()};
}

Vec3 qvGazeInputModule::GetIntersectionPosition() const {
  if (CastFromHand) return gazeHitPosWorld;
  // Only the distance of the chosen hit is used, along the camera's forward, so the reticle stays
  // in the middle of the view even if a corner ray found the object.
  return GetLastRay().At(IsFinite(selectedRay.distance) ? selectedRay.distance : MaxGazeDist());
}

Vec2 qvGazeInputModule::NormalizedCartesianToSpherical(Vec3 v) {
  v = Normalized(v);
  // Avoids 0 / 0. For (0, 0, 1) the quotient overflows to infinity, whose arctangent is pi / 2.
  if (v.x == 0) v.x = std::numeric_limits<float>::denorm_min();
  // The arctangent covers half a turn and the added pi the other half, so (-1, 0, 0) gives (pi,
  // 0). The clamp keeps a `y` rounded to just above 1 from turning the arcsine into NaN.
  return {std::atan(v.z / v.x) + (v.x < 0 ? kPi : 0), std::asin(Clamp(v.y, -1, 1))};
}

}  // namespace lodestone
