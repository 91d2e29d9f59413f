/*
 * Runs the stages of a chase in which the artifact is passed along by switching gravity wells off
 * and on. CrusherOpen waits for the crushers and then calls PastCrushers;
 * MoveArtifactPastFirstStatue wakes the statue, gets the artifact off the ledge if it is still
 * there, and times the last stretch in PassStatue. Waits run as routines, so the calls that start
 * them return at once. Flags keep the statue's activation and the ledge step from happening twice.
 * The stages need a live Throwable::Instance.
 */
#include "game/artifact/routes/artifact_follow_manager.h"

#include "engine/animation/animation.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/artifact/routes/route_trigger.h"
#include "game/artifact/throwable.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"
#include "game/world/statues/laser_statue.h"
#include "game/world/statues/laser_statue_manager.h"

namespace lodestone {

LODESTONE_REGISTER(ArtifactFollowManager);

void ArtifactFollowManager::Describe(Type<ArtifactFollowManager>& type) {
  DescribeBase(type);
  type.Field("GuardianStatueManager", &ArtifactFollowManager::GuardianStatueManager);
  type.Field("GravityWellsParentGO", &ArtifactFollowManager::GravityWellsParentGO);
  type.Field("CrusherOpenAnimation", &ArtifactFollowManager::CrusherOpenAnimation);
  type.Field("CrusherOpenWaitTime", &ArtifactFollowManager::CrusherOpenWaitTime);
  type.Field("artifactMove", &ArtifactFollowManager::artifactMove);
  type.Field("playerReadyForStatue", &ArtifactFollowManager::playerReadyForStatue);
  type.Method("DropArtifact", &ArtifactFollowManager::DropArtifact);
  type.Method("CrusherOpen", &ArtifactFollowManager::CrusherOpen);
  type.Method("PastCrushers", &ArtifactFollowManager::PastCrushers);
  type.Method("KillArtifactVelocity", &ArtifactFollowManager::KillArtifactVelocity);
  type.Method("ActivateFirstStatue", &ArtifactFollowManager::ActivateFirstStatue);
  type.Method("MoveArtifactPastFirstStatue", &ArtifactFollowManager::MoveArtifactPastFirstStatue);
  type.Method("MoveArtifactPastLedge", &ArtifactFollowManager::MoveArtifactPastLedge);
  type.Method("Reset", &ArtifactFollowManager::Reset);
}

void ArtifactFollowManager::Start() {
  if (const Object* volumes = object().Find("ArtifactTriggers")) {
    for (const Object* volume : volumes->children()) {
      // The first volume of a given name wins. One without a collider is stored as an empty
      // handle, which PassCrushers tests for.
      ArtifactTriggers.emplace(volume->name(), volume->GetComponent<Collider>());
    }
  }
  SetUpWells();
  // Read once and handed over with every clip; without a source it stays 1.
  if (ArtifactSource()) audioSrcVolume = ArtifactSource()->volume();
}

void ArtifactFollowManager::DropArtifact() {
  if (ArtifactInHand() || artifactDropped) {
    Drop();
  } else {
    StartRoutine(RecallThenDrop());
  }
}

// RecallThenDrop ends in this override too, so artifactDropped is set whichever way the artifact
// was let go.
void ArtifactFollowManager::Drop() {
  ArtifactRoute::Drop();
  artifactDropped = true;
}

void ArtifactFollowManager::CrusherOpen() {
  if (CrusherOpenAnimation) CrusherOpenAnimation->Play();
  StartRoutine(PassCrushers());
}

Routine ArtifactFollowManager::PassCrushers() {
  const auto volume = ArtifactTriggers.find("CrusherTrigger");
  // Switched off before the wait, so that the volume cannot set off the step again while the
  // crushers open.
  if (volume != ArtifactTriggers.end() && volume->second) volume->second->SetEnabled(false);
  co_await Seconds(CrusherOpenWaitTime);
  PastCrushers();
}

void ArtifactFollowManager::PastCrushers() {
  // SwitchWell rather than EnableGravityWell, because the latter would also play a clip.
  SwitchWell("CrusherGW", false);
  SwitchWell("PastCrushersGW0", true);
  Throwable::Instance->TriggerDrop();
}

void ArtifactFollowManager::KillArtifactVelocity() {
  Throwable::Instance->KillVelocity();
  PlayArtifactAudio();
}

void ArtifactFollowManager::PlayArtifactAudio() {
  if (ArtifactSource()) SoundManager::PlayClip(ArtifactSource(), NextClip(), audioSrcVolume);
}

LaserStatue* ArtifactFollowManager::FirstStatue() const {
  if (!GuardianStatueManager || GuardianStatueManager->Statues.empty()) return nullptr;
  return GuardianStatueManager->Statues.front();
}

void ArtifactFollowManager::ActivateFirstStatue() {
  // Without a statue the flag stays unset, so a later call can still activate one.
  if (statueActivated || !FirstStatue()) return;
  FirstStatue()->Activate();
  statueActivated = true;
}

void ArtifactFollowManager::MoveArtifactPastFirstStatue() {
  if (!GuardianStatueManager) return;
  ActivateFirstStatue();
  // Covers a player who reaches the statue while the artifact is still on the ledge.
  if (Throwable::Instance->ArtifactState() == Throwable::State::kLedge) MoveArtifactPastLedge();
  playerReadyForStatue = true;
  StartRoutine(PassStatue());
}

void ArtifactFollowManager::MoveArtifactPastLedge() {
  // The flag is set and its old value tested in one go, so only the first call gets past here.
  if (std::exchange(artifactReadyForStatue, true)) return;
  DropArtifact();
  DisableGravityWell("PastCrushersGW2");
  EnableGravityWell("GuardianGW0");
}

float ArtifactFollowManager::TimeUntilStatueLooksAway() const {
  const LaserStatue* statue = FirstStatue();
  if (!statue || !statue->ScanningAnimation || statue->ScanSpeed == 0) return 0;
  const AnimationState* sweep = statue->ScanningAnimation->defaultState();
  if (!sweep) return 0;

  const float now = Repeat(sweep->time, sweep->length());
  const float moment = sweep->length() * artifactMove / statue->ScanSpeed;
  if (now > moment) return moment + (sweep->length() - now) / statue->ScanSpeed;
  return now < moment ? moment - now / statue->ScanSpeed : 0;
}

Routine ArtifactFollowManager::PassStatue() {
  co_await Seconds(TimeUntilStatueLooksAway());
  DisableGravityWell("GuardianGW1");
  EnableGravityWell("GuardianGW2");
  // A push to start the artifact off, given once the new well is on.
  if (auto* body = Throwable::Instance->GetComponent<Rigidbody>()) body->SetVelocity(kForward);
  PlayArtifactAudio();
}

void ArtifactFollowManager::Reset() {
  // Only the volumes are rearmed. The flags keep their values, so on a second run DropArtifact
  // lets go without a recall and MoveArtifactPastLedge does nothing.
  for (AF_Trigger* volume : object().GetComponentsInChildren<AF_Trigger>()) volume->Rearm();
}

}  // namespace lodestone
