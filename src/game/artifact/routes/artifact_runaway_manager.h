#pragma once

#include "game/artifact/routes/artifact_route.h"

namespace lodestone {

/// Makes the artifact run away along any route: its `AR_Trigger` volumes say which wells and
/// volumes to switch.
class ArtifactRunawayManager final : public ArtifactRoute {
 public:
  static void Describe(Type<ArtifactRunawayManager>& type);

  /// An artifact that is not in the hand is recalled first.
  void DropArtifact();
  void KillArtifactVelocity();
  void PlayArtifactAudio() override;
  /// A name that contains "Art" is an artifact volume, and else one with "Play" a player volume.
  void EnableTrigger(std::string_view name) { SwitchTrigger(name, true); }
  void DisableTrigger(std::string_view name) { SwitchTrigger(name, false); }
  void EnableRecall();

  /// If missing, the children "ArtifactTriggers", "PlayerTriggers" and "GravityWells".
  Handle<Object> ArtifactTriggersParent, PlayerTriggersParent, GravityWellsParent;
  bool UseArtifactRigAudioSource = false;
  /// Unless it is the artifact's own, it is moved to the artifact for each clip.
  Handle<GvrAudioSource> ArtifactAudioSource;

 private:
  void Start() override;
  void Drop() override;
  Object* wellsParent() const override { return GravityWellsParent; }

  void SwitchTrigger(std::string_view name, bool on);

  float audioVolume = 1;
};

}  // namespace lodestone
