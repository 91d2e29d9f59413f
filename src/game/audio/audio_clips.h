#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace lodestone {

/// Holds the clips that a scene's wells and breakable props share.
class AudioClips final : public Component {
 public:
  /// Set before the holder's first frame.
  static inline Handle<AudioClips> Instance;

  static void Describe(Type<AudioClips>& type);

  Handle<AudioClip> GWAttract;
  Handle<AudioClip> GWAttractLoop;
  Handle<AudioClip> GWRepel;
  Handle<AudioClip> GWRepelLoop;
  Handle<AudioClip> GWIdle;
  std::vector<Handle<AudioClip>> PotBreakSounds;
  std::vector<Handle<AudioClip>> ColumnBreakSounds;
  Handle<AudioClip> LGLure;
  Handle<AudioClip> LGObjectRevealed;
  Handle<AudioClip> GSDestroy;
  std::vector<Handle<AudioClip>> GSShootSounds;
  Handle<AudioClip> HoverOver;
  Handle<AudioClip> SelectOption;
  Handle<AudioClip> GoBack;

 private:
  void Start() override;
};

}  // namespace lodestone
