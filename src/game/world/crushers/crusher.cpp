/*
 * Exposes the clip and the animation event by name, and finds the audio source on its own object
 * at start.
 */
#include "game/world/crushers/crusher.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

namespace lodestone {

LODESTONE_REGISTER(Crusher);

void Crusher::Describe(Type<Crusher>& type) {
  type.Field("SoundClip", &Crusher::SoundClip);
  type.Method("PlayCrushSound", &Crusher::PlayCrushSound);
}

void Crusher::Start() { audioSource = GetComponent<AudioSource>(); }

}  // namespace lodestone
