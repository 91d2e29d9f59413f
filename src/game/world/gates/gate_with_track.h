#pragma once

#include <optional>

#include "game/world/gates/gate_base.h"

namespace lodestone {

class GvrAudioSource;

/// A shield that slides along a track. Its travel loop starts a while after it sets off, and a
/// checker that watches the clip swaps the loop for a stop sound at either end. Checkpoints keep
/// only which way it was sent: list its object to keep its place too.
class GateWithTrack final : public GateBase {
 public:
  static void Describe(Type<GateWithTrack>& type);

  void Trigger() override;
  void UnTrigger() override;
  /// Nothing unless `PauseAnimationOnCollision` is set.
  void pauseAnimation(bool pause);
  void playGateSound(AudioClip* clip, bool shouldLoop);
  // True once the shield is at that end and its loop has been ended.
  bool CheckShieldProgressForward();
  bool CheckShieldProgressBackward();

  void CheckPointSave(ComponentCheckPointData& data) override;
  void CheckPointLoad(const ComponentCheckPointData* data) override;

  /// Seconds from setting off to the travel loop.
  float timer = 1;
  Handle<GvrAudioSource> myAudioSrc;

 private:
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// Schedules the travel loop and the checker that will end it.
  void WatchTravel(bool forward);
  bool EndTravel(AudioClip* stopSound);

  Routine PlayAudioLoopAfterTime(float waitTime);
  Routine StopAudioLoopAfterTime(float waitTime);
  Routine CheckIfShieldStoppedForward();
  Routine CheckIfShieldStoppedBackward();
  Routine DisableComponentsWhileCheckpointing();

  bool hitTkObject = false;
  /// `PauseAnimationOnCollision`, while a restore has it switched off.
  std::optional<bool> suspendedPause;
};

}  // namespace lodestone
