#pragma once

#include <string>

#include "game/framework/component_with_check_point.h"

namespace lodestone {

class AudioClip;
class AudioSource;
class BoatTrigger;
class CardinalPath;
class FadeGvrAudio;
class GvrAudioSource;
class PathSpeedMover;
class StateMachine;

/// Gathers speed along its route while the player is aboard, and drifts to a halt otherwise.
class BoatController final : public ComponentWithCheckPoint {
 public:
  static void Describe(Type<BoatController>& type);

  /// Starts or stops the ride, with its sounds and events. Nothing once the route has ended.
  void StartMovement(bool move);
  /// The level's permission to move.
  void CanMoveBoat(bool move);
  /// Halts at once and in silence.
  void StopBoat();

  void CheckPointSave(ComponentCheckPointData& data) override;
  void CheckPointLoad(const ComponentCheckPointData* data) override;

  bool debug = false;
  Handle<CardinalPath> SplinePath;
  Handle<PathSpeedMover> MoveAlongPath;
  float Speed = 4;
  Handle<GvrAudioSource> MainAudioSource;
  Handle<GvrAudioSource> LoopAudioSource;
  Handle<AudioClip> SFX_StartMovement;
  Handle<AudioClip> SFX_StopMovement;
  Handle<AudioClip> SFX_LoopMovement;
  Handle<AudioSource> WadingAudioSource;
  float WadingVolume = 0.3f;
  float WadingFadeTime = 2.5f;
  Handle<StateMachine> FSM;
  std::string BoatStartEvent = "BoatStart";
  std::string BoatStopEvent = "BoatStop";
  bool canMove = true;
  Handle<BoatTrigger> parentTrigger;
  Handle<FadeGvrAudio> fadeLoopAudio;

 private:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  bool FindMover();
  bool playerAboard() const;
  bool mayRun() const { return canMove && playerAboard(); }
  Routine SpeedUp();
  Routine SlowDown();
  void PlayMainSound(AudioClip* clip);
  void SwitchEngineLoop(bool on);
};

}  // namespace lodestone
