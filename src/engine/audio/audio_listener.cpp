/*
 * Keeps the audio service's list of enabled listeners in order of enabling: OnEnable appends to it
 * and OnDisable takes out the entry.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio.h"

namespace lodestone {

LODESTONE_REGISTER(AudioListener);

void AudioListener::Describe(Type<AudioListener>& type) {
  type.Field("occlusionMask", &AudioListener::occlusionMask);
}

void AudioListener::OnEnable() { Audio::Get().listeners_.emplace_back(this); }

void AudioListener::OnDisable() { std::erase(Audio::Get().listeners_, this); }

}  // namespace lodestone
