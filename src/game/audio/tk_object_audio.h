#pragma once

#include "engine/core/component.h"

namespace lodestone {

class AudioClip;
class GvrAudioSource;

/// The sound of a telekinesis object that lands or knocks against something.
class TKObjectAudio final : public Component {
 public:
  static void Describe(Type<TKObjectAudio>& type);

  /// Keeps it silent for `QuietTime`.
  void PlayQuietTimeCoroutine() { StartRoutine(KeepQuiet()); }

  Handle<AudioClip> ObjectHitGroundSnd;
  Handle<GvrAudioSource> myAudioSrc;
  /// Starts with a quiet period, to let the object settle.
  bool InitialQuietTime = false;
  float QuietTime = 0;

 private:
  void Start() override;
  void OnCollisionEnter(const Collision& collision) override;

  Routine KeepQuiet();

  bool isQuiet = false;
};

/// A start sound, a loop and a stop sound for an object that telekinesis moves or turns.
class PlanetTKAudio final : public Component {
 public:
  static void Describe(Type<PlanetTKAudio>& type);

  Handle<AudioClip> StartAudioClip;
  Handle<AudioClip> StopAudioClip;
  Handle<AudioClip> LoopAudioClip;
  /// Otherwise it is the yaw that counts as movement.
  bool TrackPosition = true;
  /// The object whose source plays; this one when empty.
  Handle<Object> GVRAudioObject;
  /// The squared distance in one sampling period above which the object moves.
  float RequiredDiffMinMag = 0.1f;
  /// Sampling ends when the object is deactivated; this starts it again.
  bool TriggerCoroutineOnEnable = false;
  bool continueCoroutine = true;
  float SfxVolume = 1;

 private:
  void OnEnable() override;
  void Start() override;
  void Update() override;

  Routine SampleMovement();
  Vec3 Sample() const;
  bool Moved(Vec3 prevPos, Vec3 currentPos) const;
  void StopSounds();

  Handle<GvrAudioSource> audioSrc;
  bool playedStartSound = false;
  bool playingLoopingSound = false;
  bool positionChanged = false;
};

}  // namespace lodestone
