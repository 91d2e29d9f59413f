#pragma once

#include "engine/core/component.h"

namespace lodestone {

class AudioMixer;
class AudioMixerSnapshot;
class AudioRoom;
class BoxCollider;
class MeshRenderer;

/// Switches the `AudioRoom` on its object on while the player is inside the object's box.
class ReverbZone final : public Component {
 public:
  static void Describe(Type<ReverbZone>& type);

  /// Shows the zone's mesh while the player is inside.
  bool debug = false;

 private:
  void Awake() override;
  void OnTriggerEnter(Collider& other) override { React(other, true); }
  void OnTriggerExit(Collider& other) override { React(other, false); }

  void React(const Collider& other, bool inside);

  Handle<AudioRoom> audioRoom;
  Handle<MeshRenderer> myMeshRend;
  Handle<BoxCollider> myCollider;
};

/// Moves the mixer to a snapshot the first time that the player enters.
class TransitionSnapshotTrigger final : public Component {
 public:
  static void Describe(Type<TransitionSnapshotTrigger>& type);

  void TransitionSnapshot(float time, AudioMixerSnapshot* transitionTo);

  Handle<AudioMixer> mixer;
  Handle<AudioMixerSnapshot> TransitionToSnapshot;
  float TransitionTime = 1;
  bool triggeredOnce = false;
  /// When empty, the object's own box is made the trigger.
  Handle<BoxCollider> myBoxComp;

 private:
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace lodestone
