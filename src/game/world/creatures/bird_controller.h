#pragma once

#include "game/framework/component_with_check_point.h"

namespace lodestone {

class Animator;
class AudioClip;
class GvrAudioSource;
class Path;
class PathSpeedMover;
class Rigidbody;

/// A bird that flees from the player and the artifact, along a path or to a far point, and is
/// switched off at the end. Black mist kills it.
class BirdController final : public ComponentWithCheckPoint {
 public:
  static void Describe(Type<BirdController>& type);

  void CheckPointSave(ComponentCheckPointData& data) override;
  void CheckPointLoad(const ComponentCheckPointData* data) override;

  void flee();
  void Die();
  /// For the events of the bird's clips.
  void PlayFlapSFX();
  void playSFX(AudioClip* clip);
  /// Puts a volume at the end of the path that switches the bird off.
  void createDisableTrigger();

  Routine flyAwayOnSpline(Handle<Path> path);
  Routine flyAwayTo(Vec3 destination);
  Routine rotateTowards(Quat desiredRot, float time);
  Routine fallToDeath();
  Routine waitAndDisable(float waitTime);

  bool debug = false;
  /// When empty: the mover on this object, held still until the bird flees.
  Handle<PathSpeedMover> moveAlongSpline;
  float FlightSpeed = 12;
  /// Without a rigid body.
  float FallSpeed = 14;
  bool CanFlee = false;
  bool FleeOnSpline = false;
  Handle<GvrAudioSource> MainAudioSource;
  Handle<GvrAudioSource> FlapAudioSource;
  bool fleeing = false;
  Handle<Object> disableTrigger;
  /// When empty: the first collider on this object.
  Handle<Collider> fleeTriggerVolume;

 private:
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;

  void FindParts();
  Path* FlightPath() const;
  bool HasReached(Vec3 destination) const;

  Handle<Animator> birdAnimator;
  Handle<Rigidbody> birdRB;
};

}  // namespace lodestone
