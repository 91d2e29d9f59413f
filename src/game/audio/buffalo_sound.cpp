/*
 * Plays a buffalo's sounds with clips drawn from the shared manager's lists. `Start` copies the
 * list lengths into the counts that bound each draw, and looks up the footstep sources. Voice
 * sounds share one source, footsteps spread over several, and the charge loop has its own, so that
 * it can be faded without touching the rest.
 */
#include "game/audio/buffalo_sound.h"

#include "engine/core/random.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"
#include "game/audio/volume_ramp.h"
#include "game/world/creatures/buffalo_manager.h"

namespace lodestone {
namespace {

using ClipList = std::vector<Handle<AudioClip>>;

// The fade is started and stopped under this one name, so both calls must use it.
constexpr std::string_view kChargeFade = "FadeOutChargeLoop";

/// One of the first `count` clips of a list of the buffalo manager; null without a manager, or when
/// the draw falls beyond the list.
AudioClip* PickClip(ClipList BuffaloManager::*list, int count) {
  BuffaloManager* manager = BuffaloManager::Instance;
  if (!manager) return nullptr;
  const ClipList& clips = manager->*list;
  const int index = Random().Range(0, count);
  // With a count of 5 and a list of 3, a draw of 4 gives null. An empty list gives null for every
  // draw. The signed size keeps the comparison with `index` free of unsigned conversion.
  return index >= 0 && index < std::ssize(clips) ? clips[static_cast<size_t>(index)].get()
                                                 : nullptr;
}

}  // namespace

LODESTONE_REGISTER(BuffaloSound);

void BuffaloSound::Describe(Type<BuffaloSound>& type) {
  type.Field("MainAudioSrc", &BuffaloSound::MainAudioSrc);
  type.Field("ChargeAudioSrc", &BuffaloSound::ChargeAudioSrc);
  type.Field("FootstepsAudioSourcesGO", &BuffaloSound::FootstepsAudioSourcesGO);
  type.Field("footstepAudioSrcs", &BuffaloSound::footstepAudioSrcs);
  type.Field("MinFootstepPitch", &BuffaloSound::MinFootstepPitch);
  type.Field("MaxFootstepPitch", &BuffaloSound::MaxFootstepPitch);
  type.Field("ChargeFadeOutTime", &BuffaloSound::ChargeFadeOutTime);
  type.Field("footstepSFXArrayLength", &BuffaloSound::footstepSFXArrayLength);
  type.Field("shakeSFXArrayLength", &BuffaloSound::shakeSFXArrayLength);
  type.Field("idleSFXArrayLength", &BuffaloSound::idleSFXArrayLength);
  type.Field("chargeScreamSFXArrayLength", &BuffaloSound::chargeScreamSFXArrayLength);
  type.Method("Step", &BuffaloSound::Step);
  type.Method("Shake", &BuffaloSound::Shake);
  type.Method("Grunt", &BuffaloSound::Grunt);
  type.Method("ChargeScream", &BuffaloSound::ChargeScream);
  type.Method("Unroll", &BuffaloSound::Unroll);
  type.Method("StartChargeLoop", &BuffaloSound::StartChargeLoop);
  type.Method("StopChargeLoop", &BuffaloSound::StopChargeLoop);
}

void BuffaloSound::OnEnable() {
  // Leaves a list that is already filled alone; `Start` searches again regardless.
  if (footstepAudioSrcs.empty()) FindFootstepSources();
}

void BuffaloSound::Start() {
  FindFootstepSources();
  // Without a manager the counts keep the values they had.
  if (const BuffaloManager* manager = BuffaloManager::Instance) {
    const auto length = [](const ClipList& clips) { return static_cast<int>(clips.size()); };
    footstepSFXArrayLength = length(manager->FootstepSFX);
    shakeSFXArrayLength = length(manager->ShakeSFX);
    idleSFXArrayLength = length(manager->IdleSFX);
    chargeScreamSFXArrayLength = length(manager->ScreamSFX);
  }
}

void BuffaloSound::FindFootstepSources() {
  if (!FootstepsAudioSourcesGO) return;
  const auto sources = FootstepsAudioSourcesGO->GetComponents<GvrAudioSource>();
  // Assigning replaces the old entries, so a second search adds no duplicates. When
  // `FootstepsAudioSourcesGO` is unset, the return above keeps the list as it is.
  footstepAudioSrcs.assign(sources.begin(), sources.end());
}

void BuffaloSound::Step() {
  AudioClip* clip = PickClip(&BuffaloManager::FootstepSFX, footstepSFXArrayLength);
  if (!clip) return;
  for (GvrAudioSource* source : footstepAudioSrcs) {
    // A busy source is passed over so that its step can ring out. If all are busy, this step is
    // dropped.
    if (!source || source->isPlaying()) continue;
    // A new pitch for each step, 0.5 to 1.5 by default, keeps repeated clips from sounding alike.
    source->SetPitch(Random().Range(MinFootstepPitch, MaxFootstepPitch));
    return SoundManager::PlayClip(source, clip);
  }
}

void BuffaloSound::Shake() {
  SoundManager::PlayClip(MainAudioSrc, PickClip(&BuffaloManager::ShakeSFX, shakeSFXArrayLength));
}

void BuffaloSound::Grunt() {
  SoundManager::PlayClip(MainAudioSrc, PickClip(&BuffaloManager::IdleSFX, idleSFXArrayLength));
}

void BuffaloSound::ChargeScream() {
  SoundManager::PlayClip(MainAudioSrc,
                         PickClip(&BuffaloManager::ScreamSFX, chargeScreamSFXArrayLength));
}

void BuffaloSound::Unroll() {
  if (BuffaloManager* manager = BuffaloManager::Instance) {
    SoundManager::PlayClip(MainAudioSrc, manager->UnrollSFX);
  }
}

void BuffaloSound::StartChargeLoop() {
  if (BuffaloManager* manager = BuffaloManager::Instance) {
    // The fade of the last charge would turn this one down, and then stop it.
    StopRoutine(kChargeFade);
    SoundManager::PlayClip(ChargeAudioSrc, manager->ChargeLoopSFX, 1, true);
  }
}

void BuffaloSound::StopChargeLoop() {
  // Starting the routine by name is what lets `StartChargeLoop` cancel it.
  if (BuffaloManager::Instance) StartRoutine(kChargeFade, FadeOutChargeLoop());
}

Routine BuffaloSound::FadeOutChargeLoop() {
  // The ramp begins at 1, whatever the source's volume is, and the routine waits here until it
  // ends. If it is cancelled meanwhile, the stop below never runs.
  co_await RampVolume(ChargeAudioSrc, 1, 0, ChargeFadeOutTime);
  SoundManager::StopClip(ChargeAudioSrc);
}

}  // namespace lodestone
