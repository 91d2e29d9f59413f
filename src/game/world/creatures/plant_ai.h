#pragma once

#include <vector>

#include "engine/core/component.h"

namespace lodestone {

class AudioClip;
class GasCloud;
class GvrAudioSource;
class Template;
class Timer;

/// A plant that puffs out a cloud of jetpack fuel when the player or the artifact touches it. The
/// `Timer` on its object ends the cloud.
class PlantAi final : public Component {
 public:
  static void Describe(Type<PlantAi>& type);

  void SpawnGasCloud();
  void PlaySound(GvrAudioSource* source, AudioClip* clip, bool shouldLoop);
  void SetRandomPitchAndPlay();

  Handle<Template> gasCloudTemplate;
  float gasCloudScale = 5;
  Handle<GvrAudioSource> PlantEmitGasSrc;
  Handle<GvrAudioSource> PlantLoopSrc;
  Handle<AudioClip> PlantLoopClip;
  std::vector<Handle<AudioClip>> PlantEmitGasClip;
  std::vector<float> pitchRandomization{0.9f, 1.1f, 1.2f, 1.3f};
  /// In front of the plant.
  float gasCloudSpawnDist = 3;
  float maxGasCloudLifeSpan = 10;
  Handle<Object> curGasCloud;
  // Content may set these; nothing acts on them.
  float curGasCloudLifeSpan = 0;
  float emitGasVolume = 0;

 private:
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnTouched(const Object& toucher);

  Handle<Timer> gasCloudLifespanTimer;
  Handle<GasCloud> gasCloudComp;
};

}  // namespace lodestone
