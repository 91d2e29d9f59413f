// What content can reach of the artifact.

#include "engine/audio/audio_clip.h"
#include "engine/content/template.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "game/artifact/throwable.h"
#include "game/artifact/wells/gravity_well.h"
#include "game/audio/gvr_audio_source.h"
#include "game/player/player_controller.h"

namespace lodestone {
namespace {

// Several of these parts are read once, in Awake, which caches components or children of them.
// Assigning such a part afterwards changes the field but not what was cached, so content has to
// fill them in before the artifact wakes.
void DescribeParts(Type<Throwable>& type) {
  // Required: Awake takes the transform, the animator and both hand attachments from it without a
  // null check, unlike most of the parts below.
  type.Field("Player", &Throwable::Player);
  // The order of its children matters, because Awake takes child 0 as the crystal that SpinCrystal
  // turns.
  type.Field("VisTransform", &Throwable::VisTransform);
  type.Field("PlayerForward", &Throwable::PlayerForward);
  type.Field("slamDownVFX", &Throwable::slamDownVFX);
  type.Field("Trails", &Throwable::Trails);
  // Awake hangs each rig on its own hand and deactivates it; LookingGlassRig later picks one by
  // the player's handedness.
  type.Field("LookingGlassLeftRig", &Throwable::LookingGlassLeftRig);
  type.Field("LookingGlassRightRig", &Throwable::LookingGlassRightRig);
  type.Field("Dagger", &Throwable::Dagger);
  type.Field("Blocker", &Throwable::Blocker);
  type.Field("Ledge", &Throwable::Ledge);
  // Also carries sound bank 0, which is why ShowSphere hides its renderer and children but leaves
  // the object itself active.
  type.Field("Sphere", &Throwable::Sphere);
  // Placed 0.6 of the way from a repelling well's center to the artifact: with the artifact 10
  // units out, it appears 6 units out. Leaving the well hides it again.
  type.Field("RepelHitVFX", &Throwable::RepelHitVFX);
  type.Field("TKBeam", &Throwable::TKBeam);
  type.Field("ArtifactGlow", &Throwable::ArtifactGlow);
  type.Field("ArtifactBeamAttack", &Throwable::ArtifactBeamAttack);
  // Serves as the first of three orb streams. Awake clones it for the other two, so without it
  // there are no clones either.
  type.Field("OrbParticleSysRoot", &Throwable::OrbParticleSysRoot);
  type.Field("ArtifactMaterial", &Throwable::ArtifactMaterial);
  type.Field("RevealAnimation", &Throwable::RevealAnimation);
  type.Field("InstantaniousVelocityWeight", &Throwable::InstantaniousVelocityWeight);
  type.Field("RotateTKControls", &Throwable::RotateTKControls);
  type.Field("StateInfo", &Throwable::StateInfo);
  type.Field("ThrowStatus", &Throwable::ThrowStatus);
}

// The first three entries are lists of clips, the other clips are single.
void DescribeSounds(Type<Throwable>& type) {
  type.Field("AudioRecall", &Throwable::AudioRecall);
  type.Field("AudioCatch", &Throwable::AudioCatch);
  type.Field("AudioThrow", &Throwable::AudioThrow);
  type.Field("AudioBlock", &Throwable::AudioBlock);
  type.Field("AudioDagger", &Throwable::AudioDagger);
  type.Field("AudioLedge", &Throwable::AudioLedge);
  type.Field("AudioTrapped", &Throwable::AudioTrapped);
  type.Field("AudioLookGlassOpen", &Throwable::AudioLookGlassOpen);
  type.Field("AudioLookGlassLoop", &Throwable::AudioLookGlassLoop);
  type.Field("AudioLookGlassClose", &Throwable::AudioLookGlassClose);
  type.Field("AudioLookGlassProximityAlert", &Throwable::AudioLookGlassProximityAlert);
  type.Field("AudioArtifactHit", &Throwable::AudioArtifactHit);
  type.Field("AudioArtifactRoll", &Throwable::AudioArtifactRoll);
  // PlaySFX multiplies it into the volume it is given: a master of 0.5 and a volume of 0.8 play at
  // 0.4.
  type.Field("SFXMasterVolume", &Throwable::SFXMasterVolume);
  type.Field("SFXRecallVolume", &Throwable::SFXRecallVolume);
  type.Field("SFXCatchVolume", &Throwable::SFXCatchVolume);
  type.Field("SFXTransformVolume", &Throwable::SFXTransformVolume);
  type.Field("SFXTrappedVolume", &Throwable::SFXTrappedVolume);
  type.Field("SFXOrbVolume", &Throwable::SFXOrbVolume);
  type.Field("SFXHitVolume", &Throwable::SFXHitVolume);
  type.Field("SFXRollVolume", &Throwable::SFXRollVolume);
  type.Field("SFXLookGlassVolume", &Throwable::SFXLookGlassVolume);
  type.Field("SFXTransformMin", &Throwable::SFXTransformMin);
  type.Field("SFXTransformMax", &Throwable::SFXTransformMax);
}

// Not every public method is offered here: KillVelocity, LedgeHit, Morph, VFXSlamDown and
// OnWadUnLoad are left to C++ callers.
void DescribeOperations(Type<Throwable>& type) {
  type.Method("ArtifactState", &Throwable::ArtifactState);
  type.Method("PlayerHolding", &Throwable::PlayerHolding);
  type.Method("SetState", &Throwable::SetState);
  type.Method("TriggerRecall", &Throwable::TriggerRecall);
  type.Method("TriggerDrop", &Throwable::TriggerDrop);
  type.Method("TriggerDisable", &Throwable::TriggerDisable);
  type.Method("ReAttach", &Throwable::ReAttach);
  type.Method("SetExternalParent", &Throwable::SetExternalParent);
  type.Method("SetBlockerState", &Throwable::SetBlockerState);
  type.Method("SetDaggerState", &Throwable::SetDaggerState);
  type.Method("OnTrappedEnter", &Throwable::OnTrappedEnter);
  type.Method("OnTrappedExit", &Throwable::OnTrappedExit);
  type.Method("ThrowVelocity", &Throwable::ThrowVelocity);
  type.Method("CanThrow", &Throwable::CanThrow);
  type.Method("Velocity", &Throwable::Velocity);
  type.Method("MoveArtifact", &Throwable::MoveArtifact);
  type.Method("GetTargetVelocity", &Throwable::GetTargetVelocity);
  type.Method("WarpedPlayer", &Throwable::WarpedPlayer);
  type.Method("TelekinesisObject", &Throwable::TelekinesisObject);
  type.Method("TriggerTK", &Throwable::TriggerTK);
  // The first stream that accepts the orbs ends the search, but the player's OrbCount grows by the
  // full amount even if no stream accepts them.
  type.Method("TriggerOrbs", &Throwable::TriggerOrbs);
  type.Method("isCollectingOrbs", &Throwable::isCollectingOrbs);
  type.Method("TriggerArtifactGlow", &Throwable::TriggerArtifactGlow);
  type.Method("TriggerArtifactBeamAttack", &Throwable::TriggerArtifactBeamAttack);
  type.Method("SpinCrystal", &Throwable::SpinCrystal);
  // A member pointer does not carry default arguments, so this signature has all seven parameters,
  // extSource included. A null extSource falls back to the bank, and a clip already playing on the
  // chosen source is left to run on.
  type.Method("PlaySFX", &Throwable::PlaySFX);
  type.Method("ExternalAudio", &Throwable::ExternalAudio);
  type.Method("LookingGlassRig", &Throwable::LookingGlassRig);
  type.Method("elbowTransform", &Throwable::elbowTransform);
  type.Method("ArtifactAttach", &Throwable::ArtifactAttach);
}

}  // namespace

LODESTONE_REGISTER(Throwable);

// The helpers above are free functions and can name only public members. A private member would
// have to be described in this body, which has the class's own access.
void Throwable::Describe(Type<Throwable>& type) {
  // The names are paired with the values by hand, so a state added to or renamed in the enum needs
  // the same change here.
  type.Enum<State>({{"kAttached", State::kAttached},
                    {"kThrown", State::kThrown},
                    {"kRecall", State::kRecall},
                    {"kLedge", State::kLedge},
                    {"kTK", State::kTK},
                    {"kLookingGlass", State::kLookingGlass},
                    {"kDagger", State::kDagger},
                    {"kBlocker", State::kBlocker},
                    {"kTrapped", State::kTrapped},
                    {"kDisabled", State::kDisabled},
                    {"kExternalParent", State::kExternalParent},
                    {"kInvalid", State::kInvalid}});
  type.Enum<MorphShape>({{"kNone", MorphShape::kNone},
                         {"kLedge", MorphShape::kLedge},
                         {"kDagger", MorphShape::kDagger}});
  DescribeParts(type);
  DescribeSounds(type);
  DescribeOperations(type);
}

}  // namespace lodestone
