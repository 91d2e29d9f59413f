/*
 * Runs a bird's flight and death as routines that move it frame by frame. A trigger contact or a
 * direct call starts them: `flee` leads either straight to a random far point or along a path,
 * whose mover takes over after the take-off, and `Die` leads to a fall. `fleeing` blocks a second
 * flight, and checkpoints carry it together with the mover, the body, the layer and the pose. The
 * straight flight deactivates the object itself, while the path flight relies on the volume held
 * in `disableTrigger`.
 */
#include "game/world/creatures/bird_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/paths/path.h"
#include "engine/paths/path_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"
#include "game/world/creatures/bird_manager.h"

namespace lodestone {
namespace {

constexpr float kPathTakeOffTime = 0.8f;
constexpr float kSpeedUpTime = 0.8f;
constexpr float kDisableTriggerRadius = 2.5f;

constexpr float kStraightTakeOffTime = 0.9f;
constexpr float kStraightTurnTime = 0.5f;
constexpr float kStraightSlowdown = 1.5f;
constexpr float kArrivalTolerance = 0.1f;

constexpr float kMarkerDelay = 0.5f;
constexpr float kDeathDelay = 0.45f;
constexpr float kFallWithoutGround = 40;
constexpr float kMinFlapPitch = -0.5f;
constexpr float kMaxFlapPitch = 1.5f;

enum BoolSlot { kFleeingSlot, kMoverSlot, kVolumeSlot, kKinematicSlot, kGravitySlot };
enum IntSlot { kLayerSlot };
// A vector takes three floats: the position fills slots 1 to 3 and the angles 4 to 6.
enum FloatSlot { kDistanceSlot = 0, kPositionSlots = 1, kAnglesSlots = 4 };

/// Up, towards +z and to one side: the right, two times in three.
Vec3 RandomFlightOffset() {
  const auto between = [](int low, int high) {
    return static_cast<float>(Random().Range(low, high + 1));
  };
  // The draw is -1, 0 or 1, and `Sign` counts 0 as positive, hence the two in three.
  const float side = Sign(between(-1, 1));
  const float x = between(50, 100);
  const float y = between(25, 50);
  const float z = between(50, 100);
  return {side * x, y, z};
}

}  // namespace

LODESTONE_REGISTER(BirdController);

void BirdController::Describe(Type<BirdController>& type) {
  type.Field("debug", &BirdController::debug);
  type.Field("moveAlongSpline", &BirdController::moveAlongSpline);
  type.Field("FlightSpeed", &BirdController::FlightSpeed);
  type.Field("FallSpeed", &BirdController::FallSpeed);
  type.Field("CanFlee", &BirdController::CanFlee);
  type.Field("FleeOnSpline", &BirdController::FleeOnSpline);
  type.Field("MainAudioSource", &BirdController::MainAudioSource);
  type.Field("FlapAudioSource", &BirdController::FlapAudioSource);
  type.Field("fleeing", &BirdController::fleeing);
  type.Field("disableTrigger", &BirdController::disableTrigger);
  type.Field("fleeTriggerVolume", &BirdController::fleeTriggerVolume);
  type.Method("flee", &BirdController::flee);
  type.Method("Die", &BirdController::Die);
  type.Method("PlayFlapSFX", &BirdController::PlayFlapSFX);
  type.Method("playSFX", &BirdController::playSFX);
  type.Method("createDisableTrigger", &BirdController::createDisableTrigger);
}

void BirdController::Awake() { FindParts(); }

// Checkpoints call it too: they can reach a bird that has never been active.
void BirdController::FindParts() {
  birdAnimator = GetComponent<Animator>();
  birdRB = GetComponent<Rigidbody>();
  if (!fleeTriggerVolume) fleeTriggerVolume = GetComponent<Collider>();
  // A mover that is already set, by content or by an earlier call, is left alone. Without this
  // return, a checkpoint saved in mid-flight would reset its speed and halt it.
  if (moveAlongSpline) return;
  moveAlongSpline = GetComponent<PathSpeedMover>();
  if (!moveAlongSpline) return;
  moveAlongSpline->speed = FlightSpeed;
  if (FleeOnSpline) moveAlongSpline->SetEnabled(false);
}

// Null without a mover, or when the mover has no path. `flee` then starts no flight and
// `createDisableTrigger` makes no volume.
Path* BirdController::FlightPath() const {
  return moveAlongSpline ? moveAlongSpline->path.get() : nullptr;
}

void BirdController::CheckPointSave(ComponentCheckPointData& data) {
  // Slots of parts that the bird lacks are not written. `CheckPointLoad` makes the same tests
  // before it reads them.
  FindParts();
  data.boolData[kFleeingSlot] = fleeing;
  if (moveAlongSpline) {
    data.boolData[kMoverSlot] = moveAlongSpline->enabled();
    data.floatData[kDistanceSlot] = moveAlongSpline->distance();
  }
  if (fleeTriggerVolume) data.boolData[kVolumeSlot] = fleeTriggerVolume->enabled();
  if (birdRB) {
    data.boolData[kKinematicSlot] = birdRB->isKinematic();
    data.boolData[kGravitySlot] = birdRB->useGravity();
  }
  data.intData[kLayerSlot] = object().layer();
  data.SetVector(kPositionSlots, object().position());
  data.SetVector(kAnglesSlots, object().eulerAngles());
}

void BirdController::CheckPointLoad(const ComponentCheckPointData* data) {
  if (!data) return;
  FindParts();
  // A flight or fall still under way would go on writing its own pose over the restored one.
  StopAllRoutines();
  object().SetLayer(data->intData[kLayerSlot]);
  fleeing = data->boolData[kFleeingSlot];
  if (moveAlongSpline) {
    // `FindParts` may just have disabled the mover, so the saved values must be applied after it.
    moveAlongSpline->SetDistance(data->floatData[kDistanceSlot]);
    moveAlongSpline->SetEnabled(data->boolData[kMoverSlot]);
  }
  if (fleeTriggerVolume) fleeTriggerVolume->SetEnabled(data->boolData[kVolumeSlot]);
  if (birdRB) {
    birdRB->SetKinematic(data->boolData[kKinematicSlot]);
    birdRB->SetUseGravity(data->boolData[kGravitySlot]);
  }
  object().SetPose(data->GetVector(kPositionSlots), Euler(data->GetVector(kAnglesSlots)));
  // In a scene loaded afresh, a bird in flight would hover for ever at the end of its path.
  if (fleeing && FleeOnSpline && !disableTrigger && object().activeSelf()) createDisableTrigger();
}

void BirdController::OnTriggerEnter(Collider& other) {
  const Object& touched = other.object();
  if (touched.HasTag("Player") || touched.HasTag("Artifact")) flee();
  if (touched.HasTag("BlackMist")) Die();
  if (touched.HasTag("MarkerID")) StartRoutine(waitAndDisable(kMarkerDelay));
  // Compared by identity, so that the volume of another bird's path does not switch this one off.
  // The handle is emptied as well, which lets a later flight or load create a new volume.
  if (disableTrigger == &touched) {
    object().SetActive(false);
    Destroy(std::exchange(disableTrigger, nullptr));
  }
}

void BirdController::flee() {
  if (!CanFlee || fleeing) return;
  fleeing = true;
  // The layer is part of the checkpoint, so loading one saved before the flight undoes this.
  object().SetLayer(kIgnoreRaycastLayer);
  if (BirdManager::Instance) playSFX(BirdManager::Instance->GetRandomTalkSound());

  if (!FleeOnSpline) {
    StartRoutine(flyAwayTo(object().position() + RandomFlightOffset()));
  } else if (Path* path = FlightPath()) {
    // Moves the path's first node to the bird, so that the flight begins where it sits and not at
    // the place where the path was laid out. This changes the path itself, for any other user too.
    path->SetNodePosition(0, object().position());
    StartRoutine(flyAwayOnSpline(path));
    if (!disableTrigger) createDisableTrigger();
  }
}

void BirdController::createDisableTrigger() {
  const Path* path = FlightPath();
  if (!path) return;
  Object& trigger = Object::Create("TRG_DisableBird");
  trigger.SetPosition(path->lastPoint());
  // Parented to the path and not to the bird, with which it would otherwise travel and never be
  // reached.
  trigger.SetParent(&path->object());
  auto& volume = trigger.AddComponent<SphereCollider>();
  volume.SetTrigger(true);
  volume.SetRadius(kDisableTriggerRadius);
  disableTrigger = trigger;
}

// Needs a mover with a path, which `flee` has checked. The bird turns for 0.8 seconds, then the
// mover starts and gains speed for another 0.8.
Routine BirdController::flyAwayOnSpline(Handle<Path> path) {
  if (birdAnimator) {
    birdAnimator->SetBool("TakingOff", true);
    birdAnimator->Play("TakeOff");
  }
  // Runs beside this routine, which waits for the same length of time before it starts the mover.
  StartRoutine(
      rotateTowards(LookRotation(path->NodePosition(1) - object().position()), kPathTakeOffTime));
  co_await Seconds(kPathTakeOffTime);

  moveAlongSpline->SetEnabled(true);
  // The first pass runs before the routine yields, so the mover does not set off at its old speed.
  // With a `FlightSpeed` of 12, the speed after 0.4 seconds is 0.4 / 0.8 * 12 = 6.
  for (float timer = 0; timer < kSpeedUpTime;) {
    timer += Time::delta();
    moveAlongSpline->speed = timer / kSpeedUpTime * FlightSpeed;
    co_await NextFrame();
  }
}

Routine BirdController::rotateTowards(Quat desiredRot, float time) {
  // Each step blends from this fixed start, which keeps the turn even. A `time` of zero or less
  // skips the loop, and with it the division.
  const Quat start = object().rotation();
  for (float elapsed = 0; elapsed < time;) {
    object().SetRotation(Slerp(start, desiredRot, elapsed / time));
    elapsed += Time::delta();
    co_await NextFrame();
  }
}

Routine BirdController::flyAwayTo(Vec3 destination) {
  if (birdAnimator) {
    birdAnimator->SetTrigger("TakeOff");
    birdAnimator->SetBool("TakingOff", true);
  }
  const Vec3 start = object().position();
  const Quat startRotation = object().rotation();
  const Quat heading = LookRotation(destination - start);
  // The shortest offset, (50, 25, 50), is 75 long. At the default speed of 12 / 1.5 = 8 that takes
  // about 9.4 seconds. A speed of zero gives an infinite time, and the bird stays where it is.
  const float flightTime =
      DivideOr(Distance(start, destination), FlightSpeed / kStraightSlowdown, kInfinity);
  co_await Seconds(kStraightTakeOffTime);

  for (float timer = 0; !HasReached(destination);) {
    timer += Time::delta();
    // The position is worked out from the start and the total time, not added up step by step. The
    // turn has its own, shorter time of half a second and is over long before the flight.
    object().SetPose(Lerp(start, destination, DivideOr(timer, flightTime, 1)),
                     Slerp(startRotation, heading, timer / kStraightTurnTime));
    co_await NextFrame();
  }
  object().SetActive(false);
}

void BirdController::Die() {
  if (birdAnimator) birdAnimator->SetTrigger("Die");
  if (BirdManager::Instance) playSFX(BirdManager::Instance->GetRandomDeathSound());
  // Both the mover that carries a parent and the bird's own must stop, or they would keep moving
  // the bird while it falls.
  if (auto* carrier = object().GetComponentInParent<PathMover>()) carrier->SetEnabled(false);
  if (moveAlongSpline) moveAlongSpline->SetEnabled(false);
  StartRoutine(fallToDeath());
}

Routine BirdController::fallToDeath() {
  co_await Seconds(kDeathDelay);
  if (birdRB) {
    birdRB->SetKinematic(false);
    birdRB->SetUseGravity(true);
    // Physics moves the bird from here on. The object stays active, unlike after the fall below.
    co_return;
  }

  const Vec3 start = object().position();
  const std::optional<RaycastHit> ground = Physics::Raycast({start, kDown});
  // With no ground below, the bird drops 40 units, which takes about 2.9 seconds at the default
  // `FallSpeed` of 14, and then vanishes.
  const Vec3 destination = ground ? ground->point : start + kDown * kFallWithoutGround;
  const float fallTime = DivideOr(Distance(start, destination), FallSpeed, kInfinity);
  for (float timer = 0; !HasReached(destination);) {
    timer += Time::delta();
    object().SetPosition(Slerp(start, destination, DivideOr(timer, fallTime, 1)));
    co_await NextFrame();
  }
  object().SetActive(false);
}

Routine BirdController::waitAndDisable(float waitTime) {
  // With zero or less the object is switched off without any wait.
  if (waitTime > 0) co_await Seconds(waitTime);
  object().SetActive(false);
}

// The tolerance ends the flight and fall loops without asking for an exact match of floats.
bool BirdController::HasReached(Vec3 destination) const {
  return Distance(object().position(), destination) <= kArrivalTolerance;
}

void BirdController::playSFX(AudioClip* clip) { SoundManager::PlayClip(MainAudioSource, clip); }

void BirdController::PlayFlapSFX() {
  // A flap is silent without a source of its own or without a manager to supply the clip.
  if (!FlapAudioSource || !BirdManager::Instance) return;
  AudioClip* clip = BirdManager::Instance->GetRandomFlapSound();
  FlapAudioSource->SetPitch(Random().Range(kMinFlapPitch, kMaxFlapPitch));
  SoundManager::PlayClip(FlapAudioSource, clip);
}

}  // namespace lodestone
