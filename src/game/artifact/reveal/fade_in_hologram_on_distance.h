#pragma once

#include <string>

#include "engine/core/component.h"

namespace lodestone {

class AudioClip;
class GvrAudioSource;
class Material;
class StateMachine;

/// A hologram that turns solid as the player comes closer than ever before, then dematerialises and
/// tells its state machine. It runs once.
class FadeInHologramOnDistance final : public Component {
 public:
  static void Describe(Type<FadeInHologramOnDistance>& type);

  bool Complete = false;
  bool DematerializeOnComplete = true;
  float CompleteDistance = 5;
  float MaxDistance = 20;
  Handle<StateMachine> FSM;
  std::string FsmEvent = "animFwd";
  Handle<GvrAudioSource> StartAudioSrc;
  Handle<GvrAudioSource> LoopStopSrc;
  Handle<AudioClip> StartClip;
  Handle<AudioClip> StopClip;
  Handle<AudioClip> LoopClip;

 private:
  static constexpr float kFarAway = 9999.9f;
  /// 1 is a hologram, 0 solid.
  static constexpr std::string_view holoToReal = "_HolotoReal";
  /// 0 is whole, 2 gone.
  static constexpr std::string_view materialize = "_Materialize";

  void Start() override;
  void Update() override;

  void setDefaultHologramSettings();
  void CompleteHologram();
  Routine Dematerialize();
  void sendFsmEvent();
  void playSoundEffect(AudioClip* clip, GvrAudioSource* source, bool loop);
  void SetLook(std::string_view property, float value);

  float startSrcVolume = 0;
  float loopSrcVolume = 0;
  bool playedStartSound = false;
  float dist = kFarAway;
  float closestDistance = kFarAway;
  Handle<Object> playerTransform;
  Handle<Material> hologramMaterial;
};

}  // namespace lodestone
