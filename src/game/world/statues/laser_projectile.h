#pragma once

#include "engine/core/component.h"

namespace lodestone {

class AudioClip;
class GvrAudioSource;
class LaserStatue;
class LaserStatueManager;
class Rigidbody;
class Template;

/// A statue's bolt. It flies along its forward axis, bursts on whatever it hits, and kills the
/// player if that is their head: the collider tagged "MainCamera".
class LaserProjectile final : public Component {
 public:
  static void Describe(Type<LaserProjectile>& type);

  void killPlayer();
  void hit();
  /// Stops and hides the bolt, which stays only as long as its hit sound lasts.
  void DestroyAfterSFX();
  void playSFX(AudioClip* clip, bool destroyAfter);
  /// From an object of its own, which outlives the bolt.
  void playOneShotSFX(AudioClip* clip);

  bool debug = false;
  Handle<LaserStatueManager> StatueManager;
  Handle<LaserStatue> StatueMain;
  float Speed = 50;
  float LifeTime = 5;  ///< Of a bolt that hits nothing.
  Handle<Template> VFX_Hit;

 private:
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;

  Handle<GvrAudioSource> audioSrc;
  Handle<Rigidbody> rb;
  bool hasHit = false;
  float lifeTimer = 0;
};

}  // namespace lodestone
