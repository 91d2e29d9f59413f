#pragma once

#include <map>
#include <string>

#include "game/artifact/routes/artifact_route.h"

namespace lodestone {

class Animation;
class LaserStatue;
class LaserStatueManager;

/// Leads the artifact past a row of crushers and then past a guardian statue, so that the player
/// follows it. Its `AF_Trigger` volumes call the steps. It relies on the wells "CrusherGW",
/// "PastCrushersGW0", "PastCrushersGW2" and "GuardianGW0" to "GuardianGW2", and on the volume
/// "ArtifactTriggers/CrusherTrigger".
class ArtifactFollowManager final : public ArtifactRoute {
 public:
  static void Describe(Type<ArtifactFollowManager>& type);

  /// The first time, an artifact that is not in the hand is recalled first.
  void DropArtifact();
  void CrusherOpen();
  void PastCrushers();
  /// Also plays the next clip.
  void KillArtifactVelocity();
  void PlayArtifactAudio() override;
  void ActivateFirstStatue();
  /// Waits for the right moment in the statue's sweep.
  void MoveArtifactPastFirstStatue();
  void MoveArtifactPastLedge();
  /// Rearms every volume below this object.
  void Reset();

  Handle<LaserStatueManager> GuardianStatueManager;
  Handle<Object> GravityWellsParentGO;
  Handle<Animation> CrusherOpenAnimation;
  float CrusherOpenWaitTime = 1;
  /// The point in the statue's sweep, from 0 to 1, at which the artifact slips past.
  float artifactMove = 0.85f;
  /// Set once the artifact has been sent on towards the statue.
  bool playerReadyForStatue = false;

 private:
  void Start() override;
  void Drop() override;
  Object* wellsParent() const override { return GravityWellsParentGO; }

  Routine PassCrushers();
  Routine PassStatue();
  LaserStatue* FirstStatue() const;
  float TimeUntilStatueLooksAway() const;

  std::map<std::string, Handle<Collider>, std::less<>> ArtifactTriggers;
  bool artifactDropped = false;
  bool statueActivated = false;
  bool artifactReadyForStatue = false;
  float audioSrcVolume = 1;
};

}  // namespace lodestone
