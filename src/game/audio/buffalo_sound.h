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
  /// Those of `FootstepsAudioSourcesGO`, in order, once it is set.
  std::vector<Handle<GvrAudioSource>> footstepAudioSrcs;
  float MinFootstepPitch = 0.5f;
  float MaxFootstepPitch = 1.5f;
  float ChargeFadeOutTime = 0.5f;
  // How many of the manager's clips of each kind are drawn from: the lengths of its lists once it
  // is there. A count beyond its list draws nothing now and then.
  int footstepSFXArrayLength = 5;
  int shakeSFXArrayLength = 2;
  int idleSFXArrayLength = 8;
  int chargeScreamSFXArrayLength = 2;

 private:
  void OnEnable() override;
  void Start() override;

  void FindFootstepSources();
  Routine FadeOutChargeLoop();
};

}  // namespace lodestone
