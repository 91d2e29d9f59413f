#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/shatter/fragment_pool.h"

namespace lodestone {

class AudioClip;
class ExploderObject;
class GvrAudioSource;
class StateMachine;
class Template;

/// Beside a breakable: just before the break, it sets the shared fragment pool in order.
class ClearExploderFragmentPool final : public Component {
 public:
  static void Describe(Type<ClearExploderFragmentPool>& type);

  void ClearFragmentPool();

  bool DestroyFragments = true;
  bool ChangeFragmentOptions = true;
  FragmentPool::Deactivate DeactivateSettings = FragmentPool::Deactivate::kNever;
  FragmentPool::FadeOut FadeOutSettings = FragmentPool::FadeOut::kNone;
  float Timeout = 10;
};

/// A breakable: it shatters, with an event, a sound and an effect, when the right thing touches it.
class ExplodeOnCollision final : public Component {
 public:
  static void Describe(Type<ExplodeOnCollision>& type);

  void Explode();

  bool debug = false;
  /// Collisions leave it whole. Trigger contacts still count.
  bool CallExplodeExternally = false;
  bool CollideWithTriggers = false;
  bool RequireTag = false;
  bool RequireLayer = false;
  std::string Tag;
  LayerMask Layer;
  Handle<GvrAudioSource> myAudioSrc;
  Handle<AudioClip> ExplodeSound;
  Handle<Template> ExplodeVFX;
  Handle<StateMachine> FSM;
  std::string FsmEvent = "animFwd";
  // A collectible pot or column takes its sound at random from the scene's `AudioClips`.
  bool IsCollectible = false;
  bool Pot_CollectibleType = false;
  bool Column_CollectibleType = false;

 private:
  void Start() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;

  void ExplodeIfBrokenBy(const Object& other);
  AudioClip* ChooseBreakSound() const;
  void PlayBreakSound();
  void SpawnEffect();

  Handle<ExploderObject> exploderObj;
  Handle<ClearExploderFragmentPool> clear;
};

}  // namespace lodestone
