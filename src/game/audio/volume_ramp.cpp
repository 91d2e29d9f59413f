/*
 * Fades the volume of either kind of audio source with one shared coroutine, which the two public
 * overloads start.
 */
#include "game/audio/volume_ramp.h"

#include "game/audio/gvr_audio_source.h"

namespace lodestone {
namespace {

void SetVolume(AudioSource& source, float volume) { source.volume = volume; }
void SetVolume(GvrAudioSource& source, float volume) { source.SetVolume(volume); }

template <class Source>
Routine Ramp(Handle<Source> source, float from, float to, float seconds) {
  // The handle is tested again after each wait, as the source may be gone by then. A duration of
  // zero skips the loop.
  for (float elapsed = 0; source && elapsed < seconds;) {
    elapsed += Time::delta();
    SetVolume(*source, Lerp(from, to, elapsed / seconds));
    co_await NextFrame();
  }
  // The last step's fraction can pass 1, so the exact target is set here.
  if (source) SetVolume(*source, to);
}

}  // namespace

Routine RampVolume(Handle<AudioSource> source, float from, float to, float seconds) {
  return Ramp(source, from, to, seconds);
}

Routine RampVolume(Handle<GvrAudioSource> source, float from, float to, float seconds) {
  return Ramp(source, from, to, seconds);
}

}  // namespace lodestone
