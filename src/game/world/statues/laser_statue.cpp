/*
 * Sets the guardian statue up, saves and restores it, and moves it between sweeping, broken and
 * inactive, while sight, charging and firing live in laser_statue_attack.cpp. Scan switches the
 * sweep animation, the lasers and the scan collider together, and the other transitions build on
 * it. Both halves share the flags Inactive, attack, followingPlayer and followingArtifact. Several
 * transitions first call a general step and then override part of its result, so the order of
 * calls in Start, DeActivate and Reset matters.
 */
#include "game/world/statues/laser_statue.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/content/template.h"
#include "engine/fsm/state_machine.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "game/artifact/contacts/statue_tk_trigger.h"
#include "game/artifact/wells/gravity_well.h"
#include "game/audio/gvr_audio_source.h"
#include "game/world/statues/laser_statue_head.h"
#include "game/world/statues/laser_statue_manager.h"

namespace lodestone {
namespace {

// Saving and loading must use the same slot.
constexpr size_t kInactiveSlot = 0;
constexpr float kRecallDelay = 0.35f;

// Accepts null, since many of the statue's parts are optional.
void Enable(Component* part, bool enabled) {
  if (part) part->SetEnabled(enabled);
}

// Passes a null owner through as null, so the result of Find can be handed in unchecked.
template <class T>
T* ComponentOf(const Object* owner) {
  return owner ? owner->GetComponent<T>() : nullptr;
}

}  // namespace

LODESTONE_REGISTER(LaserStatue);

void LaserStatue::Describe(Type<LaserStatue>& type) {
  type.Field("StatueManager", &LaserStatue::StatueManager);
  type.Field("StatueHeadTransform", &LaserStatue::StatueHeadTransform);
  type.Field("LaserShootPoint", &LaserStatue::LaserShootPoint);
  type.Field("BrokenLaserTarget", &LaserStatue::BrokenLaserTarget);
  type.Field("LaserProjectileTemplate", &LaserStatue::LaserProjectileTemplate);
  type.Field("ScanningAnimation", &LaserStatue::ScanningAnimation);
  type.Field("ScanCollider", &LaserStatue::ScanCollider);
  type.Field("ScanLasersParent", &LaserStatue::ScanLasersParent);
  type.Field("ShootTimerIndicator", &LaserStatue::ShootTimerIndicator);
  type.Field("HeadGravityWell", &LaserStatue::HeadGravityWell);
  type.Field("ChestGravityWell", &LaserStatue::ChestGravityWell);
  type.Field("FSM", &LaserStatue::FSM);
  type.Field("FsmEvent", &LaserStatue::FsmEvent);
  type.Field("PrimaryAudioSource", &LaserStatue::PrimaryAudioSource);
  type.Field("ChargeAudioSource", &LaserStatue::ChargeAudioSource);
  type.Field("SFX_Charge", &LaserStatue::SFX_Charge);
  type.Field("FastLaserScanLoopSrc", &LaserStatue::FastLaserScanLoopSrc);
  type.Field("FastLaserScanLoopClip", &LaserStatue::FastLaserScanLoopClip);
  type.Field("LaserVFXParent", &LaserStatue::LaserVFXParent);
  type.Field("VFX_LaserCharge", &LaserStatue::VFX_LaserCharge);
  type.Field("VFX_LaserBurst", &LaserStatue::VFX_LaserBurst);
  type.Field("VFX_HeadExplode", &LaserStatue::VFX_HeadExplode);
  type.Field("ArtifactThrowable", &LaserStatue::ArtifactThrowable);
  type.Field("triggerCollider", &LaserStatue::triggerCollider);
  type.Field("IgnoreRaycastLayers", &LaserStatue::IgnoreRaycastLayers);
  type.Field("ProjectileSpeed", &LaserStatue::ProjectileSpeed);
  type.Field("ScanSpeed", &LaserStatue::ScanSpeed);
  type.Field("AttackTime", &LaserStatue::AttackTime);
  type.Field("ArtifactFollowTime", &LaserStatue::ArtifactFollowTime);
  type.Field("TK_Head", &LaserStatue::TK_Head);
  type.Field("Scanning", &LaserStatue::Scanning);
  type.Field("ReverseScanningAnimation", &LaserStatue::ReverseScanningAnimation);
  type.Field("SyncAnimationTiming", &LaserStatue::SyncAnimationTiming);
  type.Field("Inactive", &LaserStatue::Inactive);
  type.Field("Broken", &LaserStatue::Broken);
  type.Field("EnableHeadTargetOnTrigger", &LaserStatue::EnableHeadTargetOnTrigger);
  type.Field("CanFollowArtifact", &LaserStatue::CanFollowArtifact);

  type.Method("Activate", &LaserStatue::Activate);
  type.Method("DeActivate", &LaserStatue::DeActivate);
  type.Method("Reset", &LaserStatue::Reset);
  type.Method("brokenStatue", &LaserStatue::brokenStatue);
  type.Method("Scan", &LaserStatue::Scan);
  type.Method("ReturnToScanning", &LaserStatue::ReturnToScanning);
  type.Method("scanningAnimClip", &LaserStatue::scanningAnimClip);
  type.Method("scanAnimationClipName", &LaserStatue::scanAnimationClipName);
  type.Method("CheckPlayer", &LaserStatue::CheckPlayer);
  type.Method("CheckArtifact", &LaserStatue::CheckArtifact);
  type.Method("AttackMode", &LaserStatue::AttackMode);
  type.Method("attackPlayer", &LaserStatue::attackPlayer);
  type.Method("playerIsInSight", &LaserStatue::playerIsInSight);
  type.Method("artifactIsInSight", &LaserStatue::artifactIsInSight);
  type.Method("playerIsDead", &LaserStatue::playerIsDead);
  type.Method("isAttacking", &LaserStatue::isAttacking);
  type.Method("isFollowingPlayer", &LaserStatue::isFollowingPlayer);
  type.Method("isFollowingArtifact", &LaserStatue::isFollowingArtifact);
  type.Method("SetChestGWInactive", &LaserStatue::SetChestGWInactive);
  type.Method("enableHeadTarget", &LaserStatue::enableHeadTarget);
  type.Method("disableTriggerCollider", &LaserStatue::disableTriggerCollider);
  type.Method("saveScanColliderSettings", &LaserStatue::saveScanColliderSettings);
  type.Method("applyScanColliderSettings", &LaserStatue::applyScanColliderSettings);
  type.Method("triggerRecall", &LaserStatue::triggerRecall);
  type.Method("SendFsmEvent", &LaserStatue::SendFsmEvent);
  type.Method("playSound", &LaserStatue::playSound);
  type.Method("playShootSound", &LaserStatue::playShootSound);
  type.Method("playLaserChargeSound", &LaserStatue::playLaserChargeSound);
  type.Method("stopLaserChargeSound", &LaserStatue::stopLaserChargeSound);
  type.Method("PlayDestroySound", &LaserStatue::PlayDestroySound);
  type.Method("PlayHeadExplodeVFX", &LaserStatue::PlayHeadExplodeVFX);
}

void LaserStatue::Awake() {
  if (!StatueHeadTransform) StatueHeadTransform = object().Find("statueHead");
  // Looked up after the fallback above, so a head found by name gets its component too.
  statueHead = ComponentOf<LaserStatueHead>(StatueHeadTransform);
  if (statueHead) {
    // The head wakes after the statue, so it may not have found its lasers yet.
    if (!ScanLasersParent) ScanLasersParent = statueHead->ScanLasersParent;
    if (!ScanLasersParent) ScanLasersParent = StatueHeadTransform->Find("ScanLasers");
    if (!ScanCollider) ScanCollider = statueHead->ScanCollider;
  }
  if (!HeadGravityWell) HeadGravityWell = object().Find("Head_GW");
  if (!ChestGravityWell) ChestGravityWell = ComponentOf<GravityWell>(object().Find("Chest_GW"));
  if (!triggerCollider) triggerCollider = GetComponent<Collider>();
  if (!PrimaryAudioSource) {
    PrimaryAudioSource = ComponentOf<GvrAudioSource>(object().Find("SND_StatueMain"));
  }
  // playSound applies this volume to whichever source it is given, not just the primary one.
  // Without a primary source it stays at 1.
  if (PrimaryAudioSource) gvrVolume = PrimaryAudioSource->volume();
  if (ScanCollider) saveScanColliderSettings(*ScanCollider);
}

void LaserStatue::Start() {
  // A statue that begins inactive takes the same way as one put out of action in play, so FSM gets
  // its event and the recall follows 0.35 seconds later. The scan loop below never starts for it.
  if (Inactive) return DeActivate();
  Scan(true, 0);
  attackTimer = 0;
  // Leaves the chest well on and the head well's collider off.
  SetChestGWInactive(false);
  // Either the trigger shows the head target while the player is inside, so the target starts
  // hidden, or the trigger has no use and is switched off.
  EnableHeadTargetOnTrigger ? enableHeadTarget(false) : disableTriggerCollider();
  playSound(FastLaserScanLoopClip, FastLaserScanLoopSrc, true);
  // Must follow Scan, which has just enabled the scan collider that a broken statue keeps off.
  if (Broken) brokenStatue();
}

void LaserStatue::OnTriggerEnter(Collider& other) {
  if (EnableHeadTargetOnTrigger && other.object().HasTag("Player")) enableHeadTarget(true);
}

void LaserStatue::OnTriggerExit(Collider& other) {
  if (EnableHeadTargetOnTrigger && other.object().HasTag("Player")) enableHeadTarget(false);
}

void LaserStatue::CheckPointSave(ComponentCheckPointData& data) {
  data.boolData[kInactiveSlot] = Inactive;
}

void LaserStatue::CheckPointLoad(const ComponentCheckPointData* data) {
  // Without saved data the statue stays as it is.
  if (!data) return;
  Inactive = data->boolData[kInactiveSlot];
  if (!Inactive) Reset();
  // Comes after Reset, which restarts this statue's sweep through AttackMode.
  if (SyncAnimationTiming && StatueManager) StatueManager->SyncStatueAnimations(0);
}

void LaserStatue::Activate() {
  Inactive = false;
  Reset();
}

void LaserStatue::DeActivate() {
  // From here on Update does nothing, and a late AttackMode(false) cannot restart the sweep.
  Inactive = true;
  attack = false;
  attackTimer = 0;
  SetActive(ShootTimerIndicator, false);
  SetChestGWInactive(false);
  Enable(GetComponent<Collider>(), false);
  Scan(false, 0);
  stopLaserChargeSound();
  SendFsmEvent();
  StartRoutine(triggerRecall(kRecallDelay));
  // Not covered by SetChestGWInactive above in every case: that call returns early, without
  // touching the head, when the chest well is missing or its object is switched off.
  Enable(ComponentOf<Collider>(HeadGravityWell), false);
}

void LaserStatue::Reset() {
  if (statueHead) {
    // The head's object is switched on before its own Reset runs.
    statueHead->object().SetActive(true);
    statueHead->Reset();
  }
  // Has to be cleared before AttackMode(false), which resumes the sweep only for a statue that is
  // not inactive.
  Inactive = false;
  Enable(GetComponent<Collider>(), true);
  SetChestGWInactive(false);
  // Lifts the lockout, so the artifact can be followed again at once.
  artifactLastFollowTime = 0;
  // Cleared before AttackMode(false), because ReturnToScanning would otherwise see
  // followingArtifact set and start a new lockout.
  followingPlayer = followingArtifact = false;
  AttackMode(false);
  // Overrides what SetChestGWInactive(false) did to the head: the collider goes on again and the
  // well is no longer inactive.
  SetHeadWell(true, false);
  // Must come after AttackMode(false), which clears attack and enables the scan collider, both of
  // which a broken statue needs the other way.
  if (Broken) brokenStatue();
  if (auto* socket = TK_Head ? object().GetComponentInChildren<StatueTKTrigger>() : nullptr) {
    socket->Reset();
  }
}

void LaserStatue::brokenStatue() {
  // Set directly rather than through AttackMode, which would stop the sweep. The animation and
  // lasers go on while Update charges shot after shot.
  attack = true;
  SetActive(ShootTimerIndicator, true);
  Enable(ScanCollider, false);
}

void LaserStatue::Scan(bool isScanning, float animationTime) {
  // Looked up here as well as given by content, so that Scan does not depend on an earlier setup
  // step.
  if (!ScanningAnimation) ScanningAnimation = GetComponent<Animation>();
  if (ScanningAnimation) isScanning ? PlaySweep(animationTime) : ScanningAnimation->Stop();
  SetActive(ScanLasersParent, isScanning);
  Enable(ScanCollider, isScanning);
  // Only switched off here; AttackMode switches it on, after its own call to Scan.
  if (isScanning) SetActive(LaserVFXParent, false);
  Scanning = isScanning;
}

void LaserStatue::PlaySweep(float animationTime) {
  AnimationState* sweep = ScanningAnimation->State(scanningAnimClip());
  // Without a state of that name nothing is played, though Scan still switches the lasers and the
  // collider.
  if (!sweep) return;
  // Forwards, animationTime is the position to start from; in reverse it is a step back from the
  // current one. With the state at 2 and an animationTime of 0.5, the sweep starts at 0.5 forwards
  // and at 1.5 in reverse.
  sweep->time = ReverseScanningAnimation ? sweep->time - animationTime : animationTime;
  sweep->speed = ReverseScanningAnimation ? -ScanSpeed : ScanSpeed;
  ScanningAnimation->Play(sweep->name());
}

void LaserStatue::ReturnToScanning() {
  // Starts the lockout that CheckArtifact tests. It must be read before the next line clears the
  // flag.
  if (followingArtifact) artifactLastFollowTime = Time::now();
  followingPlayer = followingArtifact = false;
  // A synchronised statue rejoins the sweep at the manager's time instead of starting over at 0.
  Scan(true, SyncAnimationTiming && StatueManager ? StatueManager->GetAnimationTime() : 0);
  stopLaserChargeSound();
}

std::string_view LaserStatue::scanningAnimClip() const {
  if (!ScanningAnimation || !ScanningAnimation->clip) return kDefaultScanClip;
  return ScanningAnimation->clip->name();
}

void LaserStatue::SetChestGWInactive(bool inactive) {
  // With no active chest well the head well is left alone as well.
  if (!ChestGravityWell || !ChestGravityWell->object().activeSelf()) return;
  ChestGravityWell->SetInactive(inactive);
  Enable(ChestGravityWell->GetComponent<Collider>(), !inactive);
  // The head's collider gets the opposite state to the chest's, while the head well itself is set
  // inactive in both cases. Callers that want it working must call SetHeadWell afterwards, as
  // Reset does.
  SetHeadWell(inactive, true);
}

void LaserStatue::SetHeadWell(bool colliderEnabled, bool inactive) {
  Enable(ComponentOf<Collider>(HeadGravityWell), colliderEnabled);
  if (auto* well = ComponentOf<GravityWell>(HeadGravityWell)) well->SetInactive(inactive);
}

// Switches the whole object, whereas SetHeadWell changes only its collider and its well.
void LaserStatue::enableHeadTarget(bool enable) { SetActive(HeadGravityWell, enable); }

void LaserStatue::disableTriggerCollider() { Enable(triggerCollider, false); }

void LaserStatue::saveScanColliderSettings(BoxCollider& collider) {
  scanColliderSettings = {collider.center(), collider.size()};
}

// Relies on saveScanColliderSettings having run, which Awake sees to when there is a scan
// collider.
void LaserStatue::applyScanColliderSettings(BoxCollider& collider) const {
  collider.SetCenter(scanColliderSettings.Center);
  collider.SetSize(scanColliderSettings.Size);
}

Routine LaserStatue::triggerRecall(float waitTime) {
  co_await Seconds(waitTime);
  // Looked up after the wait, so it is the instance of that moment that counts.
  if (Throwable::Instance) Throwable::Instance->TriggerRecall();
}

void LaserStatue::SendFsmEvent() {
  if (FSM) FSM->SendEvent(FsmEvent);
}

}  // namespace lodestone
