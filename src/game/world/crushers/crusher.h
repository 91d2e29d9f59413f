#pragma once

#include "engine/core/component.h"

namespace lodestone {

class AudioClip;
class AudioSource;

/// Takes a crusher's animation event `PlayCrushSound`, and stays silent: `CrusherSFX` has the
/// sounds.
class Crusher final : public Component {
 public:
  static void Describe(Type<Crusher>& type);

  void PlayCrushSound() {}

  Handle<AudioClip> SoundClip;

 private:
  void Start() override;

  Handle<AudioSource> audioSource;
};

}  // namespace lodestone
