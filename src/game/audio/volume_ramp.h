#pragma once

#include "engine/core/component.h"

namespace lodestone {

class AudioSource;
class GvrAudioSource;

/// Takes a source's volume from one value to another, the first step at once and then one a frame.
Routine RampVolume(Handle<AudioSource> source, float from, float to, float seconds);
Routine RampVolume(Handle<GvrAudioSource> source, float from, float to, float seconds);

}  // namespace lodestone
