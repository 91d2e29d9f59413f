/*
 * Breaks an object on contact or on a direct call. Collisions and trigger contacts each pass their
 * own switch, then share the tag and layer filter in `ExplodeIfBrokenBy`; a direct `Explode` skips
 * both. `Explode` first readies the shared fragment pool if a `ClearExploderFragmentPool` sits on
 * the same object, then sends the event, starts sound and effect, and shatters the object last.
 * Sound and effect live on objects of their own, each with a timed end.
 */
#include "game/artifact/props/explode_on_collision.h"

#include "engine/content/template.h"
#include "engine/core/random.h"
#include "engine/fsm/state_machine.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collision.h"
#include "game/artifact/props/exploder_object.h"
#include "game/audio/audio_clips.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"

namespace lodestone {

LODESTONE_REGISTER(ClearExploderFragmentPool);
LODESTONE_REGISTER(ExplodeOnCollision);

void ClearExploderFragmentPool::Describe(Type<ClearExploderFragmentPool>& type) {
  FragmentPool::DescribeOptions(type);
  type.Field("DestroyFragments", &ClearExploderFragmentPool::DestroyFragments);
  type.Field("ChangeFragmentOptions", &ClearExploderFragmentPool::ChangeFragmentOptions);
  type.Field("DeactivateSettings", &ClearExploderFragmentPool::DeactivateSettings);
  type.Field("FadeOutSettings", &ClearExploderFragmentPool::FadeOutSettings);
  type.Field("Timeout", &ClearExploderFragmentPool::Timeout);
  type.Method("ClearFragmentPool", &ClearExploderFragmentPool::ClearFragmentPool);
}

void ClearExploderFragmentPool::ClearFragmentPool() {
  // The pool is shared, so these options also hold for later breaks of other objects until
  // something sets them again.
  FragmentPool& pool = FragmentPool::Get();
  if (DestroyFragments) pool.DestroyFragments();
  if (ChangeFragmentOptions)
    pool.SetDeactivateOptions(DeactivateSettings, FadeOutSettings, Timeout);
}

void ExplodeOnCollision::Describe(Type<ExplodeOnCollision>& type) {
  type.Field("debug", &ExplodeOnCollision::debug);
  type.Field("CallExplodeExternally", &ExplodeOnCollision::CallExplodeExternally);
  type.Field("CollideWithTriggers", &ExplodeOnCollision::CollideWithTriggers);
  type.Field("RequireTag", &ExplodeOnCollision::RequireTag);
  type.Field("RequireLayer", &ExplodeOnCollision::RequireLayer);
  type.Field("Tag", &ExplodeOnCollision::Tag);
  type.Field("Layer", &ExplodeOnCollision::Layer);
  type.Field("myAudioSrc", &ExplodeOnCollision::myAudioSrc);
  type.Field("ExplodeSound", &ExplodeOnCollision::ExplodeSound);
  type.Field("ExplodeVFX", &ExplodeOnCollision::ExplodeVFX);
  type.Field("FSM", &ExplodeOnCollision::FSM);
  type.Field("FsmEvent", &ExplodeOnCollision::FsmEvent);
  type.Field("IsCollectible", &ExplodeOnCollision::IsCollectible);
  type.Field("Pot_CollectibleType", &ExplodeOnCollision::Pot_CollectibleType);
  type.Field("Column_CollectibleType", &ExplodeOnCollision::Column_CollectibleType);
  type.Method("Explode", &ExplodeOnCollision::Explode);
}

void ExplodeOnCollision::Start() {
  exploderObj = GetComponent<ExploderObject>();
  clear = GetComponent<ClearExploderFragmentPool>();
  // Replaces any described source with the one on this object, which is added if there is none.
  myAudioSrc = GetComponent<GvrAudioSource>();
  if (!myAudioSrc) myAudioSrc = object().AddComponent<GvrAudioSource>();
  myAudioSrc->playOnAwake = false;
  if (ExplodeSound) myAudioSrc->SetClip(ExplodeSound);
}

void ExplodeOnCollision::OnCollisionEnter(const Collision& collision) {
  if (!CallExplodeExternally) ExplodeIfBrokenBy(collision.object());
}

void ExplodeOnCollision::OnTriggerEnter(Collider& other) {
  if (CollideWithTriggers) ExplodeIfBrokenBy(other.object());
}

// With both requirements off, any touch breaks the object; with both on, the other object has to
// pass both.
void ExplodeOnCollision::ExplodeIfBrokenBy(const Object& other) {
  if (RequireTag && !other.HasTag(Tag)) return;
  if (RequireLayer && !Layer.Contains(other.layer())) return;
  Explode();
}

void ExplodeOnCollision::Explode() {
  // Has to come before the shattering: afterwards, `DestroyFragments` would act on a pool that
  // holds the new pieces too.
  if (clear) clear->ClearFragmentPool();
  if (FSM) FSM->SendEvent(FsmEvent);
  PlayBreakSound();
  SpawnEffect();
  if (exploderObj) exploderObj->ExplodeObject(object());
}

// The pot flag is tested first and wins if both are set. An object that is not collectible, has
// neither flag or finds no `AudioClips` keeps `ExplodeSound`.
AudioClip* ExplodeOnCollision::ChooseBreakSound() const {
  const AudioClips* clips = AudioClips::Instance;
  if (!IsCollectible || !clips) return ExplodeSound;
  if (Pot_CollectibleType) return Random().Pick(clips->PotBreakSounds);
  return Column_CollectibleType ? Random().Pick(clips->ColumnBreakSounds) : ExplodeSound;
}

void ExplodeOnCollision::PlayBreakSound() {
  // `ExplodeSound` is needed even for a collectible whose clip comes from the lists; without it
  // the break is silent.
  if (!ExplodeSound || !myAudioSrc || !SoundManager::Instance) return;
  AudioClip* clip = ChooseBreakSound();
  if (!clip) return;
  // The pick replaces the field, so `ExplodeSound` names the clip played last.
  ExplodeSound = clip;
  GvrAudioSource& source = myAudioSrc->SpawnOneShotCopy();
  SoundManager::Instance->PlayOneShotSoundEffect(&source, clip);
  // The copy is needed only for this one clip, so it goes after the clip's length; otherwise each
  // break would leave an object behind.
  Destroy(&source.object(), clip->length());
}

void ExplodeOnCollision::SpawnEffect() {
  Object* effect = ExplodeVFX ? ExplodeVFX->Instantiate(object().position(), kIdentity) : nullptr;
  if (!effect) return;
  const auto* particles = effect->GetComponentInChildren<ParticleSystem>();
  // An effect without a particle system has no duration to wait for and gets a delay of 0.
  Destroy(effect, particles ? particles->duration : 0);
}

}  // namespace lodestone
