/*
 * Registers what content may call on the sound manager and sets up its single instance. Waking
 * claims Instance, gathers the music sources found on the manager's own object into the bank, and
 * adds the faders beside them. The music code relies on this setup: a source's place in the bank
 * is also its index into the request counts and the noted levels.
 */
#include "game/audio/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/service.h"
#include "game/audio/fade_music.h"
#include "game/audio/gvr_audio_source.h"

namespace lodestone {
namespace {

const ShutdownHook kRestoreMasterVolumes([] {
  SoundManager::MasterMusicVolume = SoundManager::kDefaultMusicVolume;
  SoundManager::MasterSoundEffectVolume = SoundManager::kDefaultEffectVolume;
});

/// Picks one of the manager's overloads by its parameters.
template <class... Params>
auto Taking(void (SoundManager::*method)(Params...)) {
  return method;
}

}  // namespace

LODESTONE_REGISTER(SoundManager);

void SoundManager::Describe(Type<SoundManager>& type) {
  using Self = SoundManager;
  // The distance that HackFix gives back to a source.
  type.Field("originalMinDistance", &Self::originalMinDistance);
  type.Method("PlaySoundEffect", &Self::PlaySoundEffect);
  type.Method("PlayScheduled", &Self::PlayScheduled);
  type.Method("PlaySoundEffectDelayed", &Self::PlaySoundEffectDelayed);
  type.Method("PlayOneShotSoundEffect", &Self::PlayOneShotSoundEffect);
  type.Method("StopSoundEffect", &Self::StopSoundEffect);
  type.Method("AssignGVRAudioSource", &Self::AssignGVRAudioSource);
  type.Method("HackFix", &Self::HackFix);

  type.Method("PlayMusic", &Self::PlayMusic);
  type.Method("AssignAudioSource", &Self::AssignAudioSource);
  // Content tells the forms that share a name apart by what it gives them. The other names are
  // kept for the content that uses them.
  type.Method("StopMusic", Taking<AudioClip*>(&Self::StopMusic));
  type.Method("StopMusic", Taking<std::string_view>(&Self::StopMusic));
  type.Method("StopMusicByName", Taking<std::string_view>(&Self::StopMusic));
  type.Method("PauseMusic", &Self::PauseMusic);
  type.Method("UnPauseMusic", &Self::UnPauseMusic);
  type.Method("PauseAllMusic", &Self::PauseAllMusic);
  type.Method("UnpauseAllMusic", &Self::UnpauseAllMusic);
  type.Method("ResetAllMusic", &Self::ResetAllMusic);
  type.Method("SetPlayRequestCount", &Self::SetPlayRequestCount);
  // The clip, source and name forms differ in more than lookup: they treat request counts, running
  // fades and the master volume differently, so swapping one for another changes the result.
  type.Method("FadeIn", Taking<AudioClip*, float, float>(&Self::FadeIn));
  type.Method("FadeOut", Taking<AudioClip*, float, float>(&Self::FadeOut));
  type.Method("FadeIn", Taking<AudioSource*, float, float>(&Self::FadeIn));
  type.Method("FadeOut", Taking<AudioSource*, float, float>(&Self::FadeOut));
  type.Method("FadeIn", Taking<std::string_view, float, float>(&Self::FadeIn));
  type.Method("FadeOut", Taking<std::string_view, float, float>(&Self::FadeOut));
  type.Method("FadeInByName", Taking<std::string_view, float, float>(&Self::FadeIn));
  type.Method("FadeOutByName", Taking<std::string_view, float, float>(&Self::FadeOut));
  type.Method("FadeInSource", Taking<AudioSource*, float, float>(&Self::FadeIn));
  type.Method("FadeOutSource", Taking<AudioSource*, float, float>(&Self::FadeOut));
  type.Method("FadeInAllMusic", &Self::FadeInAllMusic);
  type.Method("FadeOutAllMusic", &Self::FadeOutAllMusic);
  type.Method("AdjustToMasterMusicVolume", &Self::AdjustToMasterMusicVolume);
  type.Method("SetGlobalMusicVolume", &Self::SetGlobalMusicVolume);
}

void SoundManager::Awake() {
  // A second manager removes its whole object at once and leaves before touching the bank or the
  // faders, so the first one keeps its music and counts.
  if (Instance) return DestroyImmediate(&object());
  Instance = this;
  object().MakePersistent();

  const std::vector<AudioSource*> sources = object().GetComponents<AudioSource>();
  // The per-source arrays have kBankSize entries, so a longer bank would index past their end.
  // With 10 sources, the last 2 are reported and left out.
  if (sources.size() > kBankSize) {
    ReportFault(
        fmt::format("only the first {} of {} audio sources are used", kBankSize, sources.size()));
  }
  // The bank may be shorter than kBankSize, and its order must not change afterwards, or counts
  // and levels would belong to the wrong sources.
  AudioSrcBank.assign(sources.begin(), sources.begin() + std::min(sources.size(), kBankSize));
  // Made now, so that a script may fade music before the manager's first frame.
  for (Handle<FadeMusic>& fader : FadeMusicComps) fader = object().AddComponent<FadeMusic>();
}

}  // namespace lodestone
