/*
 * Responds to the player crossing trigger boxes, and ignores objects without the "Player" tag. The
 * zone passes enter and exit through one method, so the room follows presence both ways. The
 * snapshot trigger spends a one-time flag on entry and then hands over to a public method that can
 * also be called directly, without regard to that flag.
 */
#include "game/audio/sound_zones.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_room.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace lodestone {

LODESTONE_REGISTER(ReverbZone);
LODESTONE_REGISTER(TransitionSnapshotTrigger);

void ReverbZone::Describe(Type<ReverbZone>& type) { type.Field("debug", &ReverbZone::debug); }

void ReverbZone::Awake() {
  audioRoom = GetComponent<AudioRoom>();
  myMeshRend = GetComponent<MeshRenderer>();
  myCollider = GetComponent<BoxCollider>();
  if (audioRoom) audioRoom->SetEnabled(false);
  // With debug on, the mesh keeps the enabled state it came with until the player's first
  // crossing.
  if (myMeshRend && !debug) myMeshRend->SetEnabled(false);
  if (myCollider) myCollider->SetTrigger(true);
  object().SetLayer(kIgnoreRaycastLayer);
}

void ReverbZone::React(const Collider& other, bool inside) {
  if (!other.object().HasTag("Player")) return;
  if (audioRoom) audioRoom->SetEnabled(inside);
  if (myMeshRend && debug) myMeshRend->SetEnabled(inside);
}

void TransitionSnapshotTrigger::Describe(Type<TransitionSnapshotTrigger>& type) {
  using Self = TransitionSnapshotTrigger;
  type.Field("mixer", &Self::mixer);
  type.Field("TransitionToSnapshot", &Self::TransitionToSnapshot);
  type.Field("TransitionTime", &Self::TransitionTime);
  type.Field("triggeredOnce", &Self::triggeredOnce);
  type.Field("myBoxComp", &Self::myBoxComp);
  type.Method("TransitionSnapshot", &Self::TransitionSnapshot);
}

void TransitionSnapshotTrigger::Start() {
  // A box assigned beforehand is left as it is, its trigger flag included.
  if (myBoxComp) return;
  myBoxComp = GetComponent<BoxCollider>();
  if (myBoxComp) myBoxComp->SetTrigger(true);
}

void TransitionSnapshotTrigger::OnTriggerEnter(Collider& other) {
  if (triggeredOnce || !other.object().HasTag("Player")) return;
  // Set even when no snapshot is assigned, so that first entry uses up the trigger all the same.
  triggeredOnce = true;
  TransitionSnapshot(TransitionTime, TransitionToSnapshot);
}

void TransitionSnapshotTrigger::TransitionSnapshot(float time, AudioMixerSnapshot* transitionTo) {
  if (transitionTo) transitionTo->TransitionTo(time);
}

}  // namespace lodestone
