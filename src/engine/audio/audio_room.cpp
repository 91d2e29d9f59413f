/*
 * Keeps the audio service's list of enabled rooms in order of enabling, and describes the reverb
 * settings that a room inherits from `Reverb`.
 */
#include "engine/audio/audio_room.h"

#include "engine/audio/audio.h"

namespace lodestone {

LODESTONE_REGISTER(AudioRoom);

void AudioRoom::Describe(Type<AudioRoom>& type) {
  type.Field("gain", &Reverb::gain);
  type.Field("decayTime", &Reverb::decayTime);
  type.Field("brightness", &Reverb::brightness);
}

void AudioRoom::OnEnable() { Audio::Get().rooms_.emplace_back(this); }

void AudioRoom::OnDisable() { std::erase(Audio::Get().rooms_, this); }

}  // namespace lodestone
