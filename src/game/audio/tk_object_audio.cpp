/*
 * Gives telekinesis objects their sounds, by two independent routes. Impacts arrive as collision
 * callbacks and play one clip, unless a timed quiet period or a sound still playing holds them
 * back. Movement is polled: a routine compares samples of position or rotation and leaves its
 * verdict in positionChanged, which Update reads each frame to step from silence to the start
 * sound, then the loop, then the stop sound.
 */
#include "game/audio/tk_object_audio.h"

#include "engine/core/layers.h"
#include "engine/physics/collision.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

constexpr float kSamplingPeriod = 0.3f;
constexpr float kLeastYawChange = 1;

}  // namespace

LODESTONE_REGISTER(TKObjectAudio);
LODESTONE_REGISTER(PlanetTKAudio);

void TKObjectAudio::Describe(Type<TKObjectAudio>& type) {
  type.Field("ObjectHitGroundSnd", &TKObjectAudio::ObjectHitGroundSnd);
  type.Field("myAudioSrc", &TKObjectAudio::myAudioSrc);
  type.Field("InitialQuietTime", &TKObjectAudio::InitialQuietTime);
  type.Field("QuietTime", &TKObjectAudio::QuietTime);
  type.Method("PlayQuietTimeCoroutine", &TKObjectAudio::PlayQuietTimeCoroutine);
}

void TKObjectAudio::Start() {
  if (!myAudioSrc) myAudioSrc = GetComponent<GvrAudioSource>();
  if (InitialQuietTime) PlayQuietTimeCoroutine();
}

Routine TKObjectAudio::KeepQuiet() {
  isQuiet = true;
  co_await Seconds(QuietTime);
  isQuiet = false;
}

void TKObjectAudio::OnCollisionEnter(const Collision& collision) {
  const Object& other = collision.object();
  if (other.HasTag("Player") || other.HasTag("Artifact") || other.layer() == LayerNamed("TKOnly")) {
    return;
  }
  // An impact during an earlier sound is dropped, not queued, so a rattling object doesn't restart
  // its clip at every contact.
  if (isQuiet || !myAudioSrc || !ObjectHitGroundSnd || myAudioSrc->isPlaying()) return;
  myAudioSrc->SetClip(ObjectHitGroundSnd);
  myAudioSrc->Play();
}

void PlanetTKAudio::Describe(Type<PlanetTKAudio>& type) {
  type.Field("StartAudioClip", &PlanetTKAudio::StartAudioClip);
  type.Field("StopAudioClip", &PlanetTKAudio::StopAudioClip);
  type.Field("LoopAudioClip", &PlanetTKAudio::LoopAudioClip);
  type.Field("TrackPosition", &PlanetTKAudio::TrackPosition);
  type.Field("GVRAudioObject", &PlanetTKAudio::GVRAudioObject);
  type.Field("RequiredDiffMinMag", &PlanetTKAudio::RequiredDiffMinMag);
  type.Field("TriggerCoroutineOnEnable", &PlanetTKAudio::TriggerCoroutineOnEnable);
  type.Field("continueCoroutine", &PlanetTKAudio::continueCoroutine);
  type.Field("SfxVolume", &PlanetTKAudio::SfxVolume);
}

void PlanetTKAudio::OnEnable() {
  if (TriggerCoroutineOnEnable) StartRoutine(SampleMovement());
}

void PlanetTKAudio::Start() {
  audioSrc = (GVRAudioObject ? *GVRAudioObject : object()).GetComponent<GvrAudioSource>();
  StartRoutine(SampleMovement());
}

Routine PlanetTKAudio::SampleMovement() {
  while (continueCoroutine) {
    const Vec3 prevPos = Sample();
    co_await Seconds(kSamplingPeriod);
    // The verdict stands until the next sample, so Update may act on it for many frames. Each pass
    // takes a new baseline, so slow drift never adds up across periods.
    positionChanged = Moved(prevPos, Sample());
  }
}

Vec3 PlanetTKAudio::Sample() const {
  return TrackPosition ? object().position() : object().eulerAngles();
}

bool PlanetTKAudio::Moved(Vec3 prevPos, Vec3 currentPos) const {
  if (prevPos == kZero || currentPos == kZero) return false;
  // The threshold is compared with a squared distance: at 0.1, a move of 0.3 gives 0.09 and
  // doesn't count, while 0.4 gives 0.16 and does.
  return TrackPosition ? DistanceSquared(prevPos, currentPos) > RequiredDiffMinMag
                       : std::abs(currentPos.y - prevPos.y) > kLeastYawChange;
}

void PlanetTKAudio::Update() {
  const WorldObject& active = PlayerInput::ActiveObject();
  const bool held = active.IsTK() && active.GO() == &object();
  // Stillness ends the sound only once the loop is running. While the start sound plays, only
  // letting go cuts it short.
  if (!held || (playingLoopingSound && !positionChanged)) return StopSounds();
  if (playingLoopingSound || !audioSrc) return;
  if (!playedStartSound) {
    playedStartSound = positionChanged;
    if (playedStartSound) SoundManager::PlayClip(audioSrc, StartAudioClip, SfxVolume);
  } else if (!audioSrc->isPlaying()) {
    playingLoopingSound = true;
    SoundManager::PlayClip(audioSrc, LoopAudioClip, SfxVolume, true);
  }
}

void PlanetTKAudio::StopSounds() {
  // Update comes here on every idle frame; this check lets the stop sound play once for each start
  // sound.
  if (!playedStartSound) return;
  playedStartSound = false;
  playingLoopingSound = false;
  if (audioSrc) audioSrc->Stop();
  SoundManager::PlayClip(audioSrc, StopAudioClip, SfxVolume);
}

}  // namespace lodestone
