/*
 * Publishes one component's clip lists through a static handle, so that other code can reach them
 * without a reference to the holder. The fields are registered by name, and the first holder to
 * start claims the handle.
 */
#include "game/audio/audio_clips.h"

namespace lodestone {

LODESTONE_REGISTER(AudioClips);

void AudioClips::Describe(Type<AudioClips>& type) {
  type.Field("GWAttract", &AudioClips::GWAttract);
  type.Field("GWAttractLoop", &AudioClips::GWAttractLoop);
  type.Field("GWRepel", &AudioClips::GWRepel);
  type.Field("GWRepelLoop", &AudioClips::GWRepelLoop);
  type.Field("GWIdle", &AudioClips::GWIdle);
  type.Field("PotBreakSounds", &AudioClips::PotBreakSounds);
  type.Field("ColumnBreakSounds", &AudioClips::ColumnBreakSounds);
  type.Field("LGLure", &AudioClips::LGLure);
  type.Field("LGObjectRevealed", &AudioClips::LGObjectRevealed);
  type.Field("GSDestroy", &AudioClips::GSDestroy);
  type.Field("GSShootSounds", &AudioClips::GSShootSounds);
  type.Field("HoverOver", &AudioClips::HoverOver);
  type.Field("SelectOption", &AudioClips::SelectOption);
  type.Field("GoBack", &AudioClips::GoBack);
}

void AudioClips::Start() {
  // A later holder removes itself, so the clips already published stay in use.
  if (Instance) return Destroy(this);
  Instance = this;
}

}  // namespace lodestone
