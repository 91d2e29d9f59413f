#pragma once

#include "game/framework/component_with_check_point.h"

namespace lodestone {

class Animator;
class BuffaloSound;
class NavMeshAgent;

/// A large creature that wanders the navigation mesh, follows the artifact when it comes near and
/// charges at it when it is thrown or trapped.
class BuffaloController final : public ComponentWithCheckPoint {
 public:
  enum class BuffaloState { kInvalid, kIdle, kExitHole, kWander, kFollow, kCharge, kRolledUp };

  static void Describe(Type<BuffaloController>& type);

  void CheckPointSave(ComponentCheckPointData& data) override;
  void CheckPointLoad(const ComponentCheckPointData* data) override;

  /// Ignored while rolled up. A follow or a charge with nothing to go for becomes a wander.
  void SwitchBuffaloState(BuffaloState newState);
  /// Wanders, and no longer notices the player or the artifact.
  void WanderForever();
  void SetBuffaloStateToWander();
  void UnRoll();
  void wanderToRandomPosition();
  void resetAnimationTriggers();
  Routine unroll();

  /// Enables the developer keys.
  bool debug = true;
  /// Content gives the state to start in.
  BuffaloState State = BuffaloState::kInvalid;
  bool canSwitchState = true;
  // Of the references, all but `HoleExitPoint` are found when content leaves them empty.
  Handle<Animator> BuffaloAnimator;
  Handle<NavMeshAgent> NavAgent;
  /// After unrolling, walk to `HoleExitPoint` first.
  bool ExitHole = true;
  Handle<Object> HoleExitPoint;
  Handle<Object> PlayerTransform;
  Handle<Object> ArtifactTransform;
  Handle<BuffaloSound> BuffaloSnd;
  float followTimer = 0;
  float followInterval = 1;
  float wanderTimer = 0;
  float wanderInterval = 10;
  float StopChargeDist = 0.25f;

 private:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void FindReferences();
  void EnterExitHole();
  void EnterFollow();
  void EnterCharge();
  void StartWalking();
  void StandStill();
  void ReadDeveloperKeys();
  void UpdateWander();
  void UpdateFollow();
  void UpdateCharge();
  bool AtDestination() const;
  float DistanceToArtifact() const;
};

}  // namespace lodestone
