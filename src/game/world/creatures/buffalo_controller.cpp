/*
 * Drives a buffalo as a state machine. `SwitchBuffaloState` does the entry work of a state, and
 * `Update` then runs that state's step each frame, which may switch again. Trigger events start
 * follows and charges, depending on what the artifact is doing. `canSwitchState` locks the machine
 * while the buffalo is rolled up, and the end of `unroll` opens it. `FindReferences` has to run
 * before any switch, because the animator and the agent are used without a check.
 */
#include "game/world/creatures/buffalo_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/device/input.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "game/artifact/throwable.h"
#include "game/audio/buffalo_sound.h"
#include "game/player/player_controller.h"

namespace lodestone {
namespace {

using enum BuffaloController::BuffaloState;

constexpr float kWalkSpeed = 1.5f;
constexpr float kChargeSpeed = 10;
constexpr float kFollowRange = 15;
constexpr float kWanderRadius = 30;
constexpr float kUnrollTime = 5.33f;

constexpr NameHash kIdleTrigger = "Idle";
constexpr NameHash kWalkTrigger = "Walk";
constexpr NameHash kChargeTrigger = "Charge";
constexpr NameHash kChargeStopTrigger = "ChargeStop";
constexpr NameHash kRolledUpPose = "Buffalo00RolledUpIdle";
constexpr NameHash kUnrollPose = "Buffalo00Unroll";
constexpr NameHash kWalkPose = "Bufalo00_Nav_Walk";

enum BoolSlot { kExitHoleSlot, kCanSwitchSlot };
enum IntSlot { kStateSlot };

// False for every state while there is no artifact, so callers need no test of their own.
bool ArtifactIs(Throwable::State state) {
  return Throwable::Instance && Throwable::Instance->ArtifactState() == state;
}

bool ArtifactIsLoose() {
  return ArtifactIs(Throwable::State::kThrown) || ArtifactIs(Throwable::State::kTrapped);
}

// A player who is not holding the artifact does not interest the buffalo.
bool IsPlayerWithArtifact(const Collider& collider) {
  return collider.object().HasTag("Player") && ArtifactIs(Throwable::State::kAttached);
}

}  // namespace

LODESTONE_REGISTER(BuffaloController);

void BuffaloController::Describe(Type<BuffaloController>& type) {
  type.Enum<BuffaloState>({{"kInvalid", kInvalid},
                           {"kIdle", kIdle},
                           {"kExitHole", kExitHole},
                           {"kWander", kWander},
                           {"kFollow", kFollow},
                           {"kCharge", kCharge},
                           {"kRolledUp", kRolledUp}});
  type.Field("debug", &BuffaloController::debug);
  type.Field("State", &BuffaloController::State);
  type.Field("canSwitchState", &BuffaloController::canSwitchState);
  type.Field("BuffaloAnimator", &BuffaloController::BuffaloAnimator);
  type.Field("NavAgent", &BuffaloController::NavAgent);
  type.Field("ExitHole", &BuffaloController::ExitHole);
  type.Field("HoleExitPoint", &BuffaloController::HoleExitPoint);
  type.Field("PlayerTransform", &BuffaloController::PlayerTransform);
  type.Field("ArtifactTransform", &BuffaloController::ArtifactTransform);
  type.Field("BuffaloSnd", &BuffaloController::BuffaloSnd);
  type.Field("followTimer", &BuffaloController::followTimer);
  type.Field("followInterval", &BuffaloController::followInterval);
  type.Field("wanderTimer", &BuffaloController::wanderTimer);
  type.Field("wanderInterval", &BuffaloController::wanderInterval);
  type.Field("StopChargeDist", &BuffaloController::StopChargeDist);
  type.Method("SwitchBuffaloState", &BuffaloController::SwitchBuffaloState);
  type.Method("WanderForever", &BuffaloController::WanderForever);
  type.Method("SetBuffaloStateToWander", &BuffaloController::SetBuffaloStateToWander);
  type.Method("UnRoll", &BuffaloController::UnRoll);
  type.Method("wanderToRandomPosition", &BuffaloController::wanderToRandomPosition);
  type.Method("resetAnimationTriggers", &BuffaloController::resetAnimationTriggers);
}

// Fills only what is still empty, so it can run again, from `Start` after a checkpoint load,
// without replacing anything.
void BuffaloController::FindReferences() {
  if (!BuffaloSnd) BuffaloSnd = object().GetComponentInChildren<BuffaloSound>();
  if (!PlayerTransform && PlayerController::Instance)
    PlayerTransform = PlayerController::Instance->object();
  if (!ArtifactTransform && Throwable::Instance) ArtifactTransform = Throwable::Instance->Sphere;
  if (!BuffaloAnimator) BuffaloAnimator = object().GetComponentInChildren<Animator>();
  if (!NavAgent) NavAgent = GetComponent<NavMeshAgent>();
}

void BuffaloController::Start() {
  FindReferences();
  // Switches to the state it already has, so that the entry work of content's choice is done. If a
  // checkpoint has already left the buffalo rolled up, the lock makes this do nothing.
  SwitchBuffaloState(State);
}

void BuffaloController::OnEnable() {
  if (!BuffaloAnimator || !NavAgent) return;  // `Start` finds them, and enters the state.
  if (ExitHole && State == kExitHole) SwitchBuffaloState(kExitHole);
  // Played directly, because a switch would be refused while the buffalo is rolled up.
  if (State == kRolledUp) BuffaloAnimator->Play(kRolledUpPose);
}

void BuffaloController::CheckPointSave(ComponentCheckPointData& data) {
  data.boolData[kExitHoleSlot] = ExitHole;
  data.boolData[kCanSwitchSlot] = canSwitchState;
  data.intData[kStateSlot] = static_cast<int>(State);
}

void BuffaloController::CheckPointLoad(const ComponentCheckPointData* data) {
  if (!data) return;
  FindReferences();  // A buffalo that has just been activated has not started yet.
  // A saved number that is no valid state leaves the current one in place. `kRolledUp` serves as
  // the upper bound here, so it has to stay the last enumerator.
  const BuffaloState saved = data->GetEnum(kStateSlot, kRolledUp).value_or(State);
  // Nothing below would end the charge's sound, or stop a buffalo that comes back rolled up.
  if (State == kCharge && saved != kCharge && BuffaloSnd) BuffaloSnd->StopChargeLoop();
  ExitHole = data->boolData[kExitHoleSlot];
  canSwitchState = data->boolData[kCanSwitchSlot];
  // Set by hand because the switch below returns at once when the saved lock is on. It also hides
  // the old state from that switch, which is why the charge's sound is ended above.
  State = saved;
  if (!canSwitchState) NavAgent->Stop();
  SwitchBuffaloState(State);
}

void BuffaloController::SwitchBuffaloState(BuffaloState newState) {
  if (!canSwitchState) return;
  if (State == kCharge && newState != kCharge && BuffaloSnd) BuffaloSnd->StopChargeLoop();
  // A trigger left waiting by the old state could otherwise start its animation after the new one.
  resetAnimationTriggers();
  // Must come before the entry work: `EnterFollow` and `EnterCharge` may switch to `kWander` from
  // inside, and that inner switch has to have the last word.
  State = newState;
  switch (newState) {
    case kIdle:
      BuffaloAnimator->speed = 1;
      StandStill();
      break;
    case kExitHole:
      EnterExitHole();
      break;
    case kWander:
      StartWalking();
      // A full timer makes the first `UpdateWander` pick a destination at once, not after ten
      // seconds.
      wanderTimer = wanderInterval;
      break;
    case kFollow:
      EnterFollow();
      break;
    case kCharge:
      EnterCharge();
      break;
    case kRolledUp:
      BuffaloAnimator->Play(kRolledUpPose);
      BuffaloAnimator->speed = 1;
      NavAgent->Stop();
      // From here on every switch is refused, including those from trigger events, until `unroll`
      // or a checkpoint lifts the lock.
      canSwitchState = false;
      break;
    case kInvalid:
      break;
  }
}

void BuffaloController::EnterExitHole() {
  StartWalking();
  // Off the mesh the agent is given no destination and is not resumed.
  if (!NavAgent->isOnNavMesh()) return;
  if (HoleExitPoint) NavAgent->SetDestination(HoleExitPoint->position());
  // Rolling up stopped the agent, so a new destination alone would not get it moving.
  NavAgent->Resume();
}

void BuffaloController::EnterFollow() {
  const Object* artifact =
      PlayerController::Instance ? PlayerController::Instance->ArtifactGO.get() : nullptr;
  // The range is exclusive: at 14.9 the buffalo follows, at 15 it wanders.
  if (!artifact || Distance(object().position(), artifact->position()) >= kFollowRange) {
    return SwitchBuffaloState(kWander);
  }
  StartWalking();
  // Lets the first `UpdateFollow` aim at the artifact without waiting out the interval.
  followTimer = followInterval;
}

void BuffaloController::EnterCharge() {
  // A thrown or trapped artifact is the only target, whoever asked for the charge.
  if (!ArtifactIsLoose()) return SwitchBuffaloState(kWander);
  BuffaloAnimator->SetTrigger(kChargeTrigger);
  NavAgent->speed = kChargeSpeed;
  NavAgent->SetDestination(ArtifactTransform->position());
  NavAgent->Resume();
  if (!BuffaloSnd) return;
  BuffaloSnd->StartChargeLoop();
  BuffaloSnd->ChargeScream();
}

// Sets only the animation and the speed. An agent that has been stopped needs a `Resume` as well,
// which `EnterExitHole`, `wanderToRandomPosition` and `UpdateFollow` give.
void BuffaloController::StartWalking() {
  BuffaloAnimator->SetTrigger(kWalkTrigger);
  NavAgent->speed = kWalkSpeed;
}

void BuffaloController::StandStill() {
  BuffaloAnimator->SetTrigger(kIdleTrigger);
  NavAgent->Stop();
}

void BuffaloController::resetAnimationTriggers() {
  for (const NameHash trigger : {kIdleTrigger, kWalkTrigger, kChargeTrigger, kChargeStopTrigger}) {
    BuffaloAnimator->ResetTrigger(trigger);
  }
}

void BuffaloController::WanderForever() {
  // This collider's trigger events are what make the buffalo follow. Direct calls to
  // `SwitchBuffaloState` still work without it.
  if (auto* senses = GetComponent<Collider>()) senses->SetEnabled(false);
  SwitchBuffaloState(kWander);
}

void BuffaloController::SetBuffaloStateToWander() { SwitchBuffaloState(kWander); }

void BuffaloController::UnRoll() { StartRoutine("unroll", unroll()); }

// `State` stays `kRolledUp` during the wait, so `Update` does not move the buffalo before it is on
// its feet.
Routine BuffaloController::unroll() {
  BuffaloAnimator->Play(kUnrollPose);
  if (BuffaloSnd) BuffaloSnd->Unroll();
  co_await Seconds(kUnrollTime);
  // Has to come first, or the switch below would be refused.
  canSwitchState = true;
  SwitchBuffaloState(ExitHole ? kExitHole : kWander);
}

void BuffaloController::wanderToRandomPosition() {
  // The wish lies up to 30 units away and the mesh is searched up to 30 around it, so the point
  // found can be 60 away. If there is none, the agent goes on to its old destination.
  const Vec3 wish = object().position() + Random().InsideUnitSphere() * kWanderRadius;
  if (const std::optional<Vec3> point = Navigation::Get().SamplePosition(wish, kWanderRadius)) {
    NavAgent->SetDestination(*point);
  }
  NavAgent->Resume();
}

void BuffaloController::Update() {
  if (debug) ReadDeveloperKeys();
  // One step at most runs per frame: a state entered by a step gets its own step in the next
  // frame. `kIdle`, `kRolledUp` and `kInvalid` have none.
  if (State == kExitHole) {
    if (AtDestination()) SwitchBuffaloState(kWander);
  } else if (State == kWander) {
    UpdateWander();
  } else if (State == kFollow) {
    UpdateFollow();
  } else if (State == kCharge) {
    UpdateCharge();
  }
}

void BuffaloController::ReadDeveloperKeys() {
  if (Input::Pressed(Key{'U'})) WanderForever();
  if (Input::Pressed(Key{'I'})) SwitchBuffaloState(kIdle);
  if (Input::Pressed(Key{'O'})) SwitchBuffaloState(kWander);
  if (Input::Pressed(Key{'P'})) SwitchBuffaloState(kFollow);
}

void BuffaloController::UpdateWander() {
  wanderTimer += Time::delta();
  // The timer keeps running while the mesh is being built, so the choice is made on the first
  // frame after that.
  if (wanderTimer >= wanderInterval && !Navigation::Get().building()) {
    wanderToRandomPosition();
    BuffaloAnimator->SetTrigger(kWalkTrigger);
    wanderTimer = 0;
  }
  if (AtDestination()) {
    StandStill();
  } else if (NavAgent->velocity() != kZero && !BuffaloAnimator->IsInState(kWalkPose)) {
    BuffaloAnimator->SetTrigger(kWalkTrigger);
  }
}

void BuffaloController::UpdateFollow() {
  const float reach = NavAgent->stoppingDistance;
  const float direct = DistanceToArtifact();
  const float onFoot = NavAgent->remainingDistance();
  // Being out of reach by either measure is enough for a charge, while being within reach by
  // either is enough to stand still below. With a reach of 2, a straight distance of 1 and 5 on
  // foot, a trapped artifact is charged and one in another state is waited for.
  if (ArtifactIs(Throwable::State::kTrapped) && (direct >= reach || onFoot >= reach)) {
    return SwitchBuffaloState(kCharge);
  }
  const PlayerController* player = PlayerController::Instance;
  if (player && player->CurState() == PlayerController::State::kTK) SwitchBuffaloState(kWander);

  if (direct <= reach || onFoot <= reach) {
    StandStill();
  } else {
    BuffaloAnimator->SetTrigger(kWalkTrigger);
    // Undoes the stop of an earlier `StandStill` once the artifact has moved out of reach.
    NavAgent->Resume();
  }
  followTimer += Time::delta();
  // A follow aims anew once per interval, a charge on every frame.
  if (followTimer >= followInterval) {
    NavAgent->SetDestination(ArtifactTransform->position());
    followTimer = 0;
  }
}

void BuffaloController::UpdateCharge() {
  NavAgent->SetDestination(ArtifactTransform->position());
  // The charge lasts until the artifact is caught, comes within `StopChargeDist` or is no longer
  // loose.
  if (ArtifactIsLoose() && DistanceToArtifact() > StopChargeDist) return;
  SwitchBuffaloState(kFollow);
  if (BuffaloSnd) BuffaloSnd->StopChargeLoop();
  // Set after the switch, which clears all triggers and would drop this one too.
  BuffaloAnimator->SetTrigger(kChargeStopTrigger);
}

bool BuffaloController::AtDestination() const {
  return Distance(object().position(), NavAgent->destination()) <= NavAgent->stoppingDistance;
}

float BuffaloController::DistanceToArtifact() const {
  return Distance(object().position(), ArtifactTransform->position());
}

void BuffaloController::OnTriggerEnter(Collider& other) {
  // Nothing distracts the buffalo on its way out of the hole.
  if (State == kExitHole) return;
  // The artifact coming into range does not break off a charge at it, but a player who holds it
  // does.
  if ((other.object().HasTag("Artifact") && State != kCharge) || IsPlayerWithArtifact(other)) {
    SwitchBuffaloState(kFollow);
  }
}

void BuffaloController::OnTriggerStay(Collider& other) {
  // Notices a player who picks up the artifact when already inside the volume. `kFollow` is left
  // out because entering it again on each event would keep refilling its timer.
  if (State != kExitHole && State != kFollow && IsPlayerWithArtifact(other))
    SwitchBuffaloState(kFollow);
}

void BuffaloController::OnTriggerExit(Collider& other) {
  if (State == kExitHole) return;
  if (other.object().HasTag("Artifact")) {
    // If the artifact left in the player's hands, `EnterCharge` turns this into a wander.
    if (State == kFollow || ArtifactIs(Throwable::State::kTrapped)) SwitchBuffaloState(kCharge);
  } else if (IsPlayerWithArtifact(other) && State != kCharge) {
    SwitchBuffaloState(kWander);
  }
}

}  // namespace lodestone
