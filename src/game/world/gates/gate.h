#pragma once

#include "game/world/gates/gate_base.h"

namespace lodestone {

class GvrAudioSource;

/// A door or grate. It sounds as it sets off, or loops for the length of its clip and then sounds
/// its stop. Checkpoints keep its place in the clip.
class Gate final : public GateBase {
 public:
  static void Describe(Type<Gate>& type);

  void Trigger() override;
  void UnTrigger() override;
  /// Nothing unless `PauseAnimationOnCollision` is set.
  void PauseAnimation(bool pause);
  void playGateSound(AudioClip* clip);
  /// Carries on from the source's time, mirrored when it swaps the opening and closing sounds.
  void unPauseGateSound(AudioClip* clip);

  void CheckPointSave(ComponentCheckPointData& data) override;
  void CheckPointLoad(const ComponentCheckPointData* data) override;

  /// Switches the animation off for a moment when the gate is enabled after a checkpoint.
  bool CheckpointHackFix = false;
  Handle<GvrAudioSource> GateAudioSource;
  Handle<GvrAudioSource> GateAudioSourceLoop;

 private:
  void OnEnable() override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// False when the gate has no travel loop.
  bool PlayTravelLoop();
  Routine animationHack();
  Routine playGateCloseSound(float delayInSeconds);
  Routine stopSoundEffect(Handle<GvrAudioSource> source, float delayInSeconds);

  float animClipLength = 0;
  bool checkpointed = false;
};

}  // namespace lodestone
