#pragma once

#include <vector>

#include "engine/core/component.h"

namespace lodestone {

class AudioClip;
class GvrAudioSource;

/// A buffalo's voice and footsteps. The clips are the buffalo manager's: without one it is silent.
class BuffaloSound final : public Component {
 public:
  static void Describe(Type<BuffaloSound>& type);

  /// On the first footstep source that is free.
  void Step();
  void Shake();
  void Grunt();
  void ChargeScream();
  void Unroll();
  void StartChargeLoop();
  /// Starts the fade-out of the charge loop.
  void StopChargeLoop();

  Handle<GvrAudioSource> MainAudioSrc;
  Handle<GvrAudioSource> ChargeAudioSrc;
  Handle<Object> FootstepsAudioSourcesGO;
  float MinFootstepPitch = 0.5f;
  float MaxFootstepPitch = 1.5f;
  float ChargeFadeOutTime = 0.5f;

 private:
  void OnEnable() override;
  void Start() override;

  void FindFootstepSources();
  Routine FadeOutChargeLoop();

  std::vector<Handle<GvrAudioSource>> footstepAudioSrcs;
};

}  // namespace lodestone
