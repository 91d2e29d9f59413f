#pragma once

#include "engine/core/component.h"

namespace lodestone {

class AnimationDelay;
class AudioClip;
class GvrAudioSource;
class KillZone;

/// On a crusher: holds it still and harmless while the artifact, as a blocker or a ledge, is in its
/// way. Afterwards the crusher goes on slowly until `ResetAnimationSpeed` is called.
class CollideWithArtifact final : public Component {
 public:
  static void Describe(Type<CollideWithArtifact>& type);

  void ResetAnimationSpeed();
  void SetRetractToTrue() { RetractingBack = true; }
  void SetRetractToFalse() { RetractingBack = false; }

  Handle<Object> PlayerRig;
  /// Asking for a recall releases the crusher, without waiting for the artifact to leave.
  bool checkForRecall = false;
  bool allowDaggerToBlock = false;
  Handle<GvrAudioSource> CollideWithArtifactSrc;
  Handle<AudioClip> CollideWithArtifactSnd;
  /// For content. Blocking goes by the flag of the `AnimationDelay`.
  bool RetractingBack = false;

 private:
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  bool ArtifactCanBlock() const;
  void Release();
  void SetDeadly(bool deadly);

  Handle<AnimationDelay> animDelayComp;
  Handle<KillZone> killZone;
};

}  // namespace lodestone
