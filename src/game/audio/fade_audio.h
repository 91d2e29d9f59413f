#pragma once

#include "engine/core/component.h"

namespace lodestone {

class AudioSource;
class GvrAudioSource;

/// Plays a plain source from its beginning and ramps its volume. A fade-out starts from the volume
/// that the source has, and leaves it playing.
class FadeAudioSource final : public Component {
 public:
  static void Describe(Type<FadeAudioSource>& type);

  /// `srcToPlay`, if given, replaces `audioSrc`.
  void StartFade(bool fadeIn, float fadeTime, float fadeToVolume, float initialVolume,
                 bool bypassRoomEffects, bool shouldLoop, AudioSource* srcToPlay);

  bool debug = false;
  Handle<AudioSource> audioSrc;

 private:
  void Awake() override;
};

/// The same for a spatial source. The ramp is not scaled by the master effect volume.
class FadeGvrAudio final : public Component {
 public:
  static void Describe(Type<FadeGvrAudio>& type);

  void StartFade(bool fadeIn, float fadeTime, float fadeToVolume, float initialVolume,
                 bool bypassRoomEffects, bool shouldLoop);

  bool debug = false;
  Handle<GvrAudioSource> audioSrc;

 private:
  void Awake() override;
};

}  // namespace lodestone
