/*
 * Pulls bodies towards a centre and traps them there, or pushes them away, and shows its mode by
 * colour, particles and sound. AddForce only notes a body; the next FixedUpdate acts on it through
 * ActOn and forgets it, so a body has to be reported again for each physics step, and of several
 * reported in between the last one counts. Once trapped, a body skips that path: each report pins
 * it to the centre again, or frees it if the well now repels. Trapping and release are announced
 * to the body, a state machine and TriggerBehavior, and any of them may call back into the well.
 */
#include "game/artifact/wells/gravity_well.h"

#include "engine/audio/audio_clip.h"
#include "engine/fsm/state_machine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/audio/audio_clips.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"

namespace lodestone {
namespace {

// Saving and loading share these positions in boolData, so reordering them would swap the two
// flags in data already saved.
enum BoolSlot { kAttractSlot, kInactiveSlot };

// What takes the place of settings that contradict each other.
constexpr float kTrapShareOfSmallField = 0.25f;
constexpr float kEdgePullOverTrapPull = 1.25f;

/// Keeps the direction to the centre finite at the centre.
constexpr float kCenterSoftening = 0.0001f;
/// How far above a single-sided well's surface a body must be, as a sine.
constexpr float kUpSideMargin = 0.01f;
constexpr float kLoopDelay = 0.2f;

}  // namespace

LODESTONE_REGISTER(GravityWell);

// Members are registered under strings, so renaming one in C++ does not change the name it is
// found by.
void GravityWell::Describe(Type<GravityWell>& type) {
  type.Enum<State>({{"kIdle", State::kIdle},
                    {"kRepel", State::kRepel},
                    {"kAttract", State::kAttract},
                    {"kTriggeredOn", State::kTriggeredOn}});
  type.Field("strength", &GravityWell::strength);
  type.Field("MaxStrength", &GravityWell::MaxStrength);
  type.Field("RemoveOrbitStrength", &GravityWell::RemoveOrbitStrength);
  type.Field("debug", &GravityWell::debug);
  type.Field("Inactive", &GravityWell::Inactive);
  type.Field("Attract", &GravityWell::Attract);
  type.Field("DoubleSided", &GravityWell::DoubleSided);
  type.Field("DontTarget", &GravityWell::DontTarget);
  type.Field("UseCustomTimeToHit", &GravityWell::UseCustomTimeToHit);
  type.Field("TimeToHitThrowTarget", &GravityWell::TimeToHitThrowTarget);
  type.Field("AutoRecallOnTrapped", &GravityWell::AutoRecallOnTrapped);
  type.Field("AutoRecallOnTrappedDelay", &GravityWell::AutoRecallOnTrappedDelay);
  type.Field("OnTrappedEvent", &GravityWell::OnTrappedEvent);
  type.Field("OnEscapedEvent", &GravityWell::OnEscapedEvent);
  type.Field("TrappedDistance", &GravityWell::TrappedDistance);
  type.Field("MorphTo", &GravityWell::MorphTo);
  type.Field("MorphOffset", &GravityWell::MorphOffset);
  type.Field("MorphOrient", &GravityWell::MorphOrient);
  type.Field("MorphHitTransform", &GravityWell::MorphHitTransform);
  type.Field("AttractColor", &GravityWell::AttractColor);
  type.Field("RepelColor", &GravityWell::RepelColor);
  type.Field("InactiveColor", &GravityWell::InactiveColor);
  type.Field("SFXEnabled", &GravityWell::SFXEnabled);
  type.Field("SFXVolume", &GravityWell::SFXVolume);
  type.Field("TriggerBehavior", &GravityWell::TriggerBehavior);
  type.Field("ZoneParticles", &GravityWell::ZoneParticles);
  type.Field("wellMaterial", &GravityWell::wellMaterial);
  type.Method("SetInactive", &GravityWell::SetInactive);
  type.Method("SetAttract", &GravityWell::SetAttract);
  type.Method("SetStrength", &GravityWell::SetStrength);
  type.Method("SetRemoveOrbitStrength", &GravityWell::SetRemoveOrbitStrength);
  type.Method("SetRemoveOrbit", &GravityWell::SetRemoveOrbit);
  type.Method("CurState", &GravityWell::CurState);
  type.Method("SetState", &GravityWell::SetState);
  type.Method("TrappedObject", &GravityWell::TrappedObject);
  type.Method("OnTrappedEnter", &GravityWell::OnTrappedEnter);
  type.Method("OnTrappedStay", &GravityWell::OnTrappedStay);
  type.Method("OnTrappedExit", &GravityWell::OnTrappedExit);
  type.Method("SetTrapPos", &GravityWell::SetTrapPos);
  type.Method("GetMaxDistance", &GravityWell::GetMaxDistance);
  type.Method("SendEvent", &GravityWell::SendEvent);
  type.Method("SendTriggerMessage", &GravityWell::SendTriggerMessage);
  type.Method("setWellMaterialColor", &GravityWell::setWellMaterialColor);
  type.Method("setWellMaterialGlowIntensity", &GravityWell::setWellMaterialGlowIntensity);
}

void GravityWell::Awake() {
  if (SFXEnabled && !object().children().empty()) SetUpAudio();
  // Fetched before the colour and glow are set, as both setters do nothing without a material. If
  // no renderer is found, the material from the field stays in use.
  if (Renderer* look = object().GetComponentInChildren<Renderer>()) wellMaterial = look->material();
  UpdateColor();
  setWellMaterialGlowIntensity(minGlowIntensity);

  maxDist = GetMaxDistance();
  // Both corrections keep the blend in ActOn running the right way. A field of radius 2 with a
  // TrappedDistance of 3 gets 0.5, and a strength of 10 with a MaxStrength of 5 raises the latter
  // to 12.5.
  if (maxDist < TrappedDistance) TrappedDistance = maxDist * kTrapShareOfSmallField;
  if (MaxStrength < strength) MaxStrength = strength * kEdgePullOverTrapPull;
  for (Object* effect : ZoneParticles) {
    if (effect) effect->SetLocalScale(kOne);
  }
}

// Sources already on the object fill the first banks and new ones are added for the rest. The list
// is taken before any are added, so the indices hold.
void GravityWell::SetUpAudio() {
  const auto present = object().GetComponents<GvrAudioSource>();
  for (size_t bank = 0; bank < audioSources.size(); ++bank) {
    audioSources[bank] =
        bank < present.size() ? present[bank] : &object().AddComponent<GvrAudioSource>();
  }
}

void GravityWell::OnDisable() {
  if (trappedObject) OnTrappedExit();
}

// A trigger box is preferred to a trigger sphere and counts with half its diagonal: a size of (2,
// 4, 4) gives 3. Colliders that are not triggers are ignored, and 1 is the fallback.
float GravityWell::GetMaxDistance() const {
  const auto* box = GetComponent<BoxCollider>();
  if (box && box->isTrigger()) return Length(box->size()) / 2;
  const auto* sphere = GetComponent<SphereCollider>();
  return sphere && sphere->isTrigger() ? sphere->radius() : 1;
}

void GravityWell::CheckPointSave(ComponentCheckPointData& data) {
  data.boolData[kAttractSlot] = Attract;
  data.boolData[kInactiveSlot] = Inactive;
}

void GravityWell::CheckPointLoad(const ComponentCheckPointData* data) {
  if (!data) return;
  // Both flags are restored before either setter runs, because UpdateColor reads the two together.
  Attract = data->boolData[kAttractSlot];
  Inactive = data->boolData[kInactiveSlot];
  Inactive ? SetInactive(true) : SetAttract(Attract);
}

// Switching in either direction lets go of a trapped body. The flag is set first, so those told of
// the release already see the new value.
void GravityWell::SetInactive(bool inactive) {
  Inactive = inactive;
  if (trappedObject) OnTrappedExit();
  UpdateColor();
}

// A trapped body is not released here: if the well now repels, the next AddForce for that body
// does it. The state set here gives way to kIdle at the next FixedUpdate that has no body to act
// on.
void GravityWell::SetAttract(bool attr) {
  Attract = attr;
  UpdateColor();
  SetState(attr ? State::kAttract : State::kRepel);
}

void GravityWell::SetState(State newState) {
  // FixedUpdate asks for a state at nearly every step, so this check is what keeps the sounds from
  // being started over each time.
  if (newState == curState) return;
  PlayStateSound(newState);
  curState = newState;
}

void GravityWell::AddForce(Rigidbody& rb, bool isTargeting, float fscalex, float fscaley,
                           float fscalez) {
  if (Inactive) return;
  if (trappedObject == &rb.object()) {
    Attract ? SetTrapPos(rb.object()) : OnTrappedExit();
    return;
  }
  activeObject = {rb, fscalex, fscaley, fscalez};
  isTarget = isTargeting;
}

// The scales apply along the world axes, so a scale of 0 cancels the force on that axis.
void GravityWell::AddForceToActiveObject(Vec3 force, ForceMode mode) {
  const auto& [rb, x, y, z] = activeObject;
  if (rb) rb->AddForce(force * Vec3(x, y, z), mode);
}

void GravityWell::FixedUpdate() {
  if (!activeObject.rb) return SetState(State::kIdle);
  ActOn(*activeObject.rb);
  activeObject = {};
  isTarget = false;
}

void GravityWell::ActOn(Rigidbody& body) {
  // Measured from the point of a sphere that faces the well's surface, not from its middle. With
  // the well's up along y, a sphere of radius 0.1 at height 0.5 is measured from 0.4.
  const Vec3 toCenter = object().position() - (body.position() + GetPivot(body.object()));
  const float distance = Length(toCenter);
  const Vec3 inwards = toCenter / (distance + kCenterSoftening);
  // Straight above a single-sided well the dot product is close to -1 and the body is acted on.
  // Level with the surface it is 0 and below it is positive, and both are left alone.
  if (!DoubleSided && Dot(object().up(), inwards) >= -kUpSideMargin) return;

  if (!isTarget) {
    // What remains after taking away the part towards the centre is the sideways motion. With
    // inwards along z, a velocity of (3, 0, 4) has an orbit of (3, 0, 0), and a strength of 0.5
    // takes off half of that. A targeted throw is left on its computed arc.
    const Vec3 orbit = body.velocity() - inwards * Dot(body.velocity(), inwards);
    AddForceToActiveObject(-orbit * Clamp01(RemoveOrbitStrength), ForceMode::kVelocityChange);
  }
  // Runs from 0 at TrappedDistance to 1 at the edge. With 1 and 5 as the limits, a distance of 3
  // gives 0.5, so strengths of 10 and 20 blend to 15: the pull is stronger further out, while the
  // glow is brighter nearer in.
  const float nearEdge = InverseLerp(TrappedDistance, maxDist, distance);
  setWellMaterialGlowIntensity(Lerp(maxGlowIntensity, minGlowIntensity, nearEdge));

  if (!Attract) {
    // A body that was held is still kinematic, and has to be freed before the push.
    body.SetKinematic(false);
    if (trappedObject) OnTrappedExit();
    SetState(State::kTriggeredOn);
    AddForceToActiveObject(inwards * -MaxStrength, ForceMode::kAcceleration);
  } else if (distance <= 2 * TrappedDistance) {
    // The trap closes at twice TrappedDistance, for targeted throws too. With limits of 1 and 5
    // that is a distance of 2, where nearEdge is still 0.25, so the pull has not yet dropped to
    // plain strength.
    OnTrappedEnter(body.object());
  } else if (!isTarget) {
    SetState(State::kTriggeredOn);
    AddForceToActiveObject(inwards * Lerp(strength, MaxStrength, nearEdge),
                           ForceMode::kAcceleration);
  }
}

Vec3 GravityWell::GetPivot(const Object& thrown) const {
  const auto* sphere = thrown.GetComponent<SphereCollider>();
  return sphere ? object().up() * -sphere->radius() : kZero;
}

// Whoever is told of a trap or a release may switch this well at once, so both record the change
// before they announce it.
void GravityWell::OnTrappedEnter(Object& trapped) {
  trappedObject = trapped;
  // Has to come before Morph below: the artifact's own OnTrappedEnter puts it in kTrapped, a state
  // from which Morph accepts a change.
  trapped.SendMessage("OnTrappedEnter", ToValue(this), Receiver::kRequired);
  SendEvent(OnTrappedEvent);
  SendTriggerMessage("Trigger");
  SetTrapPos(trapped);

  Throwable* artifact = trapped.GetComponent<Throwable>();
  if (artifact && MorphTo != Throwable::MorphShape::kNone) {
    // Without a MorphHitTransform the well's own parent carries the shape. If there is neither,
    // Morph refuses and the artifact stays trapped as a sphere.
    artifact->Morph(MorphTo, MorphHitTransform ? MorphHitTransform.get() : object().parent(),
                    MorphOffset, MorphOrient);
  }
}

void GravityWell::OnTrappedExit() {
  // Emptied before anyone is told, so a listener that switches the well does not start a second
  // release.
  const Handle<Object> released = std::exchange(trappedObject, nullptr);
  SendEvent(OnEscapedEvent);
  setWellMaterialGlowIntensity(minGlowIntensity);
  SendTriggerMessage("UnTrigger");
  // Checked only after the events, since a listener may have destroyed the body or switched it off
  // by then.
  if (released && released->activeInHierarchy()) {
    released->SendMessage("OnTrappedExit", ToValue(this), Receiver::kRequired);
  }
}

void GravityWell::SetTrapPos(Object& obj) {
  Rigidbody* body = obj.GetComponent<Rigidbody>();
  if (!body) return;
  // Subtracting the pivot lifts a sphere by its radius along the well's up, so that it rests on
  // the surface. An artifact that is to change shape goes to the exact centre instead.
  const Vec3 offset = MorphTo == Throwable::MorphShape::kNone ? GetPivot(obj) : kZero;
  body->SetKinematic(true);
  body->MovePosition(object().position() - offset);
  body->SetVelocity(kZero);
  body->SetAngularVelocity(kZero);
}

void GravityWell::SendEvent(std::string_view name) {
  if (auto* machine = GetComponent<StateMachine>()) machine->SendEvent(name);
}

void GravityWell::SendTriggerMessage(std::string_view triggerMessage) {
  if (TriggerBehavior) TriggerBehavior->object().SendMessage(triggerMessage);
}

void GravityWell::UpdateColor() {
  if (!wellMaterial) return;
  // Inactive takes precedence over the mode, both for the colour and for the particles.
  setWellMaterialColor(Inactive ? InactiveColor : Attract ? AttractColor : RepelColor);
  const std::string_view mode = Attract ? "VFX_Attract" : "VFX_Repel";
  for (Object* effect : ZoneParticles) {
    // Effects are chosen by object name. One whose name contains neither of the two mode strings
    // is switched off whatever the mode.
    if (effect) effect->SetActive(!Inactive && effect->name().find(mode) != std::string::npos);
  }
}

void GravityWell::setWellMaterialColor(Color wellColor) {
  if (wellMaterial) wellMaterial->SetColor("_well_color", wellColor);
}

void GravityWell::setWellMaterialGlowIntensity(float intensity) {
  static const PropertyId kGlow("_ColorOverPower");
  if (wellMaterial) wellMaterial->SetFloat(kGlow, intensity);
}

void GravityWell::PlayStateSound(State newState) {
  const AudioClips* clips = AudioClips::Instance;
  if (!clips) return;
  if (newState == State::kTriggeredOn) {
    PlaySFX(Attract ? clips->GWAttract : clips->GWRepel, kOneShotBank, false);
    PlaySFXDelayed(Attract ? clips->GWAttractLoop : clips->GWRepelLoop, kLoopBank, true,
                   kLoopDelay);
    return;
  }
  const auto& modeClip = newState == State::kAttract ? clips->GWAttract : clips->GWRepel;
  PlaySFX(newState == State::kIdle ? clips->GWIdle : modeClip, kOneShotBank, false);
  // The empty clip is there to end the loop: PlaySFX stops the source before passing it on.
  PlaySFX(nullptr, kLoopBank, false);
}

// Every sound passes through this check. PlaySFXDelayed relies on it when it uses
// SoundManager::Instance without a test of its own. The result can also be null when Awake set up
// no sources, so callers must check it.
GvrAudioSource* GravityWell::SourceOf(int bank) const {
  if (!SFXEnabled || !SoundManager::Instance || bank < 0 || bank >= kBankCount) return nullptr;
  return audioSources[bank];
}

void GravityWell::PlaySFX(AudioClip* clip, int bank, bool loop) {
  GvrAudioSource* source = SourceOf(bank);
  // A clip that is already playing is left to run on, unlike in PlaySFXDelayed, which always
  // starts over.
  if (!source || (source->isPlaying() && source->clip() == clip)) return;
  source->Stop();
  SoundManager::PlayClip(source, clip, SFXVolume, loop);
}

void GravityWell::PlaySFXDelayed(AudioClip* clip, int bank, bool loop, float delayTime) {
  GvrAudioSource* source = SourceOf(bank);
  if (!source) return;
  source->Stop();
  source->SetClip(clip);
  SoundManager::Instance->PlayScheduled(source, SFXVolume, delayTime, loop);
}

}  // namespace lodestone
