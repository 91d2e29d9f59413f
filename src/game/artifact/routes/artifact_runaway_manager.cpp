/*
 * Offers level scripts the steps of a chase: dropping the artifact, stopping it, and switching
 * wells and trigger volumes by name. Start fills in what the level left unset, and
 * PlayArtifactAudio settles which source speaks for the artifact. The drop, stop and recall steps
 * act on the shared Throwable and PlayerInput, so the artifact must exist when they are called.
 */
#include "game/artifact/routes/artifact_runaway_manager.h"

#include "game/artifact/throwable.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"
#include "game/player/player_input.h"

namespace lodestone {

LODESTONE_REGISTER(ArtifactRunawayManager);

void ArtifactRunawayManager::Describe(Type<ArtifactRunawayManager>& type) {
  DescribeBase(type);
  type.Field("ArtifactTriggersParent", &ArtifactRunawayManager::ArtifactTriggersParent);
  type.Field("PlayerTriggersParent", &ArtifactRunawayManager::PlayerTriggersParent);
  type.Field("GravityWellsParent", &ArtifactRunawayManager::GravityWellsParent);
  type.Field("UseArtifactRigAudioSource", &ArtifactRunawayManager::UseArtifactRigAudioSource);
  type.Field("ArtifactAudioSource", &ArtifactRunawayManager::ArtifactAudioSource);
  type.Method("DropArtifact", &ArtifactRunawayManager::DropArtifact);
  type.Method("KillArtifactVelocity", &ArtifactRunawayManager::KillArtifactVelocity);
  type.Method("EnableTrigger", &ArtifactRunawayManager::EnableTrigger);
  type.Method("DisableTrigger", &ArtifactRunawayManager::DisableTrigger);
  type.Method("EnableRecall", &ArtifactRunawayManager::EnableRecall);
}

void ArtifactRunawayManager::Start() {
  if (!ArtifactTriggersParent) ArtifactTriggersParent = object().Find("ArtifactTriggers");
  if (!PlayerTriggersParent) PlayerTriggersParent = object().Find("PlayerTriggers");
  if (!GravityWellsParent) GravityWellsParent = object().Find("GravityWells");
  // The artifact's own source, when wanted and present, replaces one set in the level. This comes
  // before the volume is read, so that audioVolume belongs to the source in use.
  if (UseArtifactRigAudioSource && ArtifactSource()) ArtifactAudioSource = ArtifactSource();
  if (ArtifactAudioSource) audioVolume = ArtifactAudioSource->volume();
  SetUpWells();
}

void ArtifactRunawayManager::DropArtifact() {
  if (ArtifactInHand()) {
    Drop();
  } else {
    // Unlike ArtifactFollowManager, this recalls the artifact every time it is out of the hand,
    // not just the first.
    StartRoutine(RecallThenDrop());
  }
}

void ArtifactRunawayManager::Drop() {
  // After a recall the clip therefore sounds when the artifact is let go, not when the recall
  // begins.
  PlayArtifactAudio();
  ArtifactRoute::Drop();
}

void ArtifactRunawayManager::KillArtifactVelocity() { Throwable::Instance->KillVelocity(); }

void ArtifactRunawayManager::PlayArtifactAudio() {
  // Start may have found no source, so the artifact's own is tried again here.
  if (!ArtifactAudioSource) ArtifactAudioSource = ArtifactSource();
  if (!UseArtifactRigAudioSource && ArtifactAudioSource &&
      ArtifactAudioSource != ArtifactSource()) {
    // A separate source is moved to the artifact so that the sound comes from there. The
    // artifact's own source is left where it is.
    ArtifactAudioSource->object().SetPosition(Throwable::Instance->object().position());
  }
  SoundManager::PlayClip(ArtifactAudioSource, NextClip(), audioVolume);
}

void ArtifactRunawayManager::SwitchTrigger(std::string_view name, bool on) {
  const auto contains = [name](std::string_view part) { return name.find(part) != name.npos; };
  // The name itself picks the parent, and case matters. "Art" is tested first, so a name with both
  // parts, such as "PlayerArtGate", is looked up among the artifact's volumes. A name with
  // neither, or one not found, changes nothing.
  const Object* parent = contains("Art")    ? ArtifactTriggersParent.get()
                         : contains("Play") ? PlayerTriggersParent.get()
                                            : nullptr;
  if (Object* volume = parent ? parent->Find(name) : nullptr) volume->SetActive(on);
}

// Only permits recall; ReturnArtifact also carries one out.
void ArtifactRunawayManager::EnableRecall() { PlayerInput::EnableRecall(true); }

}  // namespace lodestone
