/*
 * Runs music on the bank of sources. A source is taken while it holds a clip and free when it
 * holds none, and most calls begin by looking up the source by clip or by name. Fades are handed
 * to a free FadeMusic, or retarget the one already working on that clip; when a fade-out ends, the
 * fader calls ClearAudioSource, which frees the source. Request counts and unscaled levels are
 * kept in arrays that run parallel to the bank.
 */
#include "engine/audio/audio_source.h"
#include "game/audio/fade_music.h"
#include "game/audio/sound_manager.h"

namespace lodestone {
namespace {

constexpr bool kFadeIn = true;
constexpr bool kFadeOut = false;

/// The first of `handles` that still exists and matches, or null.
template <class Handles>
auto* FirstOf(const Handles& handles, auto matches) {
  const auto found =
      std::ranges::find_if(handles, [&](const auto& handle) { return handle && matches(*handle); });
  return found == handles.end() ? nullptr : found->get();
}

}  // namespace

AudioSource* SoundManager::FindAudioSource(const AudioClip* clip) const {
  // Free sources hold a null clip, so without this check a null argument would match one of them.
  if (!clip) return nullptr;
  return FirstOf(AudioSrcBank, [&](const AudioSource& source) { return source.clip() == clip; });
}

AudioSource* SoundManager::FindAudioSource(std::string_view clipName) const {
  return FirstOf(AudioSrcBank, [&](const AudioSource& source) {
    return source.clip() && source.clip()->name() == clipName;
  });
}

AudioSource* SoundManager::FindFreeAudioSrc() const {
  // Goes by the clip and not by whether it plays, so a source that is paused or only assigned is
  // not given away.
  return FirstOf(AudioSrcBank, [](const AudioSource& source) { return !source.clip(); });
}

FadeMusic* SoundManager::FindExistingFadeMusic(const AudioClip* clip) const {
  // Idle faders hold a null clip too, and would match a null argument.
  if (!clip) return nullptr;
  return FirstOf(FadeMusicComps, [&](const FadeMusic& fader) { return fader.clip() == clip; });
}

FadeMusic* SoundManager::FindFreeFadeMusic() const {
  return FirstOf(FadeMusicComps, [](const FadeMusic& fader) { return !fader.busy(); });
}

// Gives the bank's size for a source outside it. GetPlayRequestCount checks for that; the other
// users index straight away and must be given a bank source.
size_t SoundManager::IndexOf(const AudioSource& source) const {
  return std::find(AudioSrcBank.begin(), AudioSrcBank.end(), &source) - AudioSrcBank.begin();
}

int SoundManager::GetPlayRequestCount(const AudioSource& source) const {
  const size_t index = IndexOf(source);
  return index < AudioSrcBank.size() ? PlayRequestCount[index] : 0;
}

void SoundManager::AddToPlayRequestCount(const AudioSource& source) {
  int& count = PlayRequestCount[IndexOf(source)];
  if (count < std::numeric_limits<int>::max()) ++count;
}

void SoundManager::SubtractPlayRequestCount(const AudioSource& source) {
  int& count = PlayRequestCount[IndexOf(source)];
  // Stops at 0: a count of 3 becomes 2, while 1 and 0 both become 0.
  count = std::max(count, 1) - 1;
}

void SoundManager::ClearPlayRequestCount(const AudioSource& source) {
  PlayRequestCount[IndexOf(source)] = 0;
}

void SoundManager::SetPlayRequestCount(int newCountValue, AudioClip* clip) {
  for (AudioSource* source : AudioSrcBank) {
    if (source && source->clip() == clip) PlayRequestCount[IndexOf(*source)] = newCountValue;
  }
}

float SoundManager::ScaleTarget(const AudioSource& source, float level) {
  // Noted before scaling, so that RescaleAllMusic can restore the level after the master volume
  // has been 0. With the master at 0.7, a level of 0.5 returns 0.35.
  unscaledLevels[IndexOf(source)] = level;
  return MasterMusicVolume * level;
}

void SoundManager::SetUpSource(AudioSource& source, AudioClip& clip, float volume, bool loop,
                               bool playOnAwake) {
  source.SetClip(&clip);
  source.volume = ScaleTarget(source, volume);
  source.loop = loop;
  source.playOnAwake = playOnAwake;
}

void SoundManager::ClearAudioSource(AudioSource& source) {
  source.Stop();
  // Dropping the clip is what marks the source as free.
  source.SetClip(nullptr);
}

void SoundManager::PlayMusic(AudioClip* clip, float volume, bool loop, bool playOnAwake) {
  if (!clip) return;
  AudioSource* source = FindAudioSource(clip);
  // A clip that already plays is not restarted and keeps its volume and looping; only its request
  // count goes up.
  if (source && source->isPlaying()) return AddToPlayRequestCount(*source);
  // A source that holds the clip but is silent is reused, which keeps each clip on one source.
  if (!source) source = FindFreeAudioSrc();
  if (!source) return;
  SetUpSource(*source, *clip, volume, loop, playOnAwake);
  source->Play();
  if (!loop) StartRoutine(StopMusicClip(clip));
}

// Never cancelled: it also stops a later play of the same clip.
Routine SoundManager::StopMusicClip(Handle<AudioClip> clip) {
  co_await Seconds(clip->length());
  // If the clip was destroyed during the wait, this gets null and does nothing.
  StopMusic(clip.get());
}

void SoundManager::AssignAudioSource(AudioClip* clip, float volume, bool loop, bool playOnAwake) {
  // A clip that already has a source keeps it, with its settings untouched.
  if (!clip || FindAudioSource(clip)) return;
  if (AudioSource* source = FindFreeAudioSrc()) {
    SetUpSource(*source, *clip, volume, loop, playOnAwake);
  }
}

void SoundManager::StopMusic(AudioClip* audioClip) {
  if (AudioSource* source = FindAudioSource(audioClip)) {
    ClearPlayRequestCount(*source);
    ClearAudioSource(*source);
  }
}

void SoundManager::StopMusic(std::string_view audioClipName) {
  if (AudioSource* source = FindAudioSource(audioClipName)) ClearAudioSource(*source);
}

void SoundManager::PauseMusic(AudioClip* clip) {
  if (AudioSource* source = FindAudioSource(clip)) source->Pause();
}

void SoundManager::UnPauseMusic(AudioClip* clip) {
  if (AudioSource* source = FindAudioSource(clip)) source->UnPause();
}

void SoundManager::PauseAllMusic() {
  for (AudioSource* source : AudioSrcBank) {
    if (source) source->Pause();
  }
}

void SoundManager::UnpauseAllMusic() {
  for (AudioSource* source : AudioSrcBank) {
    if (source) source->UnPause();
  }
}

void SoundManager::ResetAllMusic() {
  PlayRequestCount.fill(0);
  for (AudioSource* source : AudioSrcBank) {
    if (source) ClearAudioSource(*source);
  }
}

// The fade starts from the source's present volume. When every fader is busy nothing happens, and
// a silent source is not started either.
void SoundManager::StartFade(AudioSource& source, float seconds, float target, bool fadingIn) {
  if (FadeMusic* fader = FindFreeFadeMusic()) {
    fader->FadeValue(source, seconds, source.volume, target, fadingIn);
  }
}

void SoundManager::FadeIn(AudioClip* audioClip, float seconds, float fadeToVal) {
  AudioSource* source = FindAudioSource(audioClip);
  if (!source) return;
  // Counted even if a fade-in is already running, because each caller is expected to withdraw its
  // own request. After two fade-ins from 0, the first fade-out leaves 1 and the music plays on;
  // the second reaches 0 and fades it.
  AddToPlayRequestCount(*source);
  FadeMusic* fader = FindExistingFadeMusic(audioClip);
  if (fader && fader->fadingIn()) return;
  const float target = ScaleTarget(*source, fadeToVal);
  if (!fader) return StartFade(*source, seconds, target, kFadeIn);
  // Reversing a fade-out keeps its rate, so the way back takes time in proportion to the distance
  // left; `seconds` serves only when that rate is 0.
  fader->Retarget(*source, target - source->volume, seconds, target, kFadeIn);
}

void SoundManager::FadeOut(AudioClip* audioClip, float seconds, float fadeToVal) {
  AudioSource* source = FindAudioSource(audioClip);
  FadeMusic* fader = FindExistingFadeMusic(audioClip);
  // Must come before the subtraction: once the music is fading out, further calls withdraw no more
  // requests.
  if (!source || (fader && !fader->fadingIn())) return;
  SubtractPlayRequestCount(*source);
  if (GetPlayRequestCount(*source) > 0) return;
  const float target = ScaleTarget(*source, fadeToVal);
  if (!fader) return StartFade(*source, seconds, target, kFadeOut);
  // If a fade-in from 0 to 0.7 over 2 seconds is reversed to 0 at 0.35, the way down takes about 1
  // second.
  fader->Retarget(*source, source->volume - target, seconds, target, kFadeOut);
}

void SoundManager::FadeIn(std::string_view audioClipName, float seconds, float fadeToVal) {
  if (AudioSource* source = FindAudioSource(audioClipName)) {
    StartFade(*source, seconds, ScaleTarget(*source, fadeToVal), kFadeIn);
  }
}

void SoundManager::FadeOut(std::string_view audioClipName, float seconds, float fadeToVal) {
  if (AudioSource* source = FindAudioSource(audioClipName)) {
    StartFade(*source, seconds, fadeToVal, kFadeOut);
  }
}

void SoundManager::FadeIn(AudioSource* fadeInSrc, float seconds, float fadeToVal) {
  if (!fadeInSrc || !fadeInSrc->clip()) return;
  FadeMusic* fader = FindExistingFadeMusic(fadeInSrc->clip());
  if (!fader) return StartFade(*fadeInSrc, seconds, fadeToVal, kFadeIn);
  const float rise = fadeToVal - fadeInSrc->volume;
  // The source is already at or above the requested volume and still rising, so the running fade
  // is left alone.
  if (fader->fadingIn() && rise <= 0) return;
  fader->Retarget(*fadeInSrc, rise, seconds, fadeToVal, kFadeIn);
}

void SoundManager::FadeOut(AudioSource* fadeOutSrc, float seconds, float fadeToVal) {
  if (!fadeOutSrc || !fadeOutSrc->clip()) return;
  FadeMusic* fader = FindExistingFadeMusic(fadeOutSrc->clip());
  if (!fader) return StartFade(*fadeOutSrc, seconds, fadeToVal, kFadeOut);
  const float drop = fadeOutSrc->volume - fadeToVal;
  const bool boundForSilence = fadeToVal == 0 && fader->GetFadeToValue() == 0;
  // A running fade-out is kept if both it and the request end at 0, or if the volume is already at
  // or below the request. A fade-in is always turned round.
  if (!fader->fadingIn() && (boundForSilence || drop <= 0)) return;
  // When a fade-in is turned round, the target may lie above the present volume; the absolute
  // value keeps the duration from going negative.
  fader->Retarget(*fadeOutSrc, std::abs(drop), seconds, fadeToVal, kFadeOut);
}

void SoundManager::FadeInAllMusic(float seconds, float fadeToMusicVolume) {
  const float volume = Clamp01(fadeToMusicVolume);
  if (volume > MasterMusicVolume) RescaleAllMusic(seconds, volume);
}

void SoundManager::FadeOutAllMusic(float seconds, float fadeToMusicVolume) {
  const float volume = Clamp01(fadeToMusicVolume);
  // Written as a negation so that NaN is turned away too.
  if (!(volume < MasterMusicVolume)) return;
  RescaleAllMusic(seconds, volume);
  // The sources keep their clips and go on playing silently, but earlier requests no longer count.
  if (volume == 0) PlayRequestCount.fill(0);
}

void SoundManager::RescaleAllMusic(float seconds, float newMasterVolume) {
  // The new master must be in place before the loop, because ScaleTarget multiplies by it.
  const float oldMasterVolume = std::exchange(MasterMusicVolume, newMasterVolume);
  for (AudioSource* source : AudioSrcBank) {
    if (!source) continue;
    const FadeMusic* fader = FindExistingFadeMusic(source->clip());
    // For a source in mid-fade the fade's goal counts, not the volume it is passing through. At an
    // old master of 0.7 a volume of 0.35 is a level of 0.5, and a new master of 0.4 makes the
    // target 0.2. An old master of 0 gives no finite level, so the noted one is used.
    const float level = (fader ? fader->GetFadeToValue() : source->volume) / oldMasterVolume;
    const float lastLevel = unscaledLevels[IndexOf(*source)];
    // The fade-in form serves for lowering as well, since the end of a fade-out would free the
    // source.
    FadeIn(source, seconds, ScaleTarget(*source, IsFinite(level) ? level : lastLevel));
  }
}

void SoundManager::AdjustToMasterMusicVolume(float newVolume, float time) {
  // An equal volume also goes this way and changes nothing, as FadeInAllMusic acts only on a
  // strictly higher one.
  if (newVolume >= MasterMusicVolume) {
    FadeInAllMusic(time, newVolume);
  } else {
    FadeOutAllMusic(time, newVolume);
  }
}

void SoundManager::SetGlobalMusicVolume(float volume) {
  // Negative values and NaN leave the master as it is, and values above 1 are cut to 1.
  if (volume >= 0) MasterMusicVolume = std::min(volume, 1.0f);
}

}  // namespace lodestone
