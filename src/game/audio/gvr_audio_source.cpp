/*
 * Plays an object's sound through a hidden engine source paired with a spatializer. Setters keep
 * their values here and copy them to the hidden source, so they also work before it exists; waking
 * then pushes everything across. Each way of starting goes through BeginPlayback, which makes sure
 * that there is a spatializer, and Stop gives it back. Update refreshes the spatializer while
 * sound plays and stops the source once it has run out. The mixer group and the counters that
 * spread out the occlusion tests are common to all sources.
 */
#include "game/audio/gvr_audio_source.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"
#include "game/framework/game_controller.h"

namespace lodestone {
namespace {

constexpr std::string_view kMixerResource = "mixers/GvrAudioMixer.yaml";
constexpr float kDistanceGap = 0.01f;
constexpr float kMaxDistanceLimit = 1'000'000;
constexpr float kMinDistanceLimit = 990'099;

// Shared by all sources.
int occlusionFrameCounter = 0;
// The slot that the next source to wake will take.
int nextOcclusionCheckFrame = 0;
Handle<AudioMixer> mixer;
Handle<AudioMixerGroup> mixerGroup;

const ShutdownHook kRestartOcclusionCycle([] {
  occlusionFrameCounter = 0;
  nextOcclusionCheckFrame = 0;
});

// Looks the mixer up on first use: the resource first, then the one the game controller holds.
// While neither is found, each waking source tries again.
AudioMixerGroup* SharedMixerGroup() {
  if (!mixer) {
    mixer = LoadAssetIfPresent<AudioMixer>(kMixerResource);
    if (!mixer && GameController::Instance) mixer = GameController::Instance->GvrAudioMixer;
    if (mixer) mixerGroup = mixer->FindGroup("Master");
  }
  return mixerGroup;
}

}  // namespace

LODESTONE_REGISTER(GvrAudioSource);

void GvrAudioSource::Describe(Type<GvrAudioSource>& type) {
  using Self = GvrAudioSource;
  type.WakeFirst();
  AudioSource::DescribeRolloff(type);
  type.Field("bypassRoomEffects", &Self::bypassRoomEffects);
  type.Field("directivityAlpha", &Self::directivityAlpha);
  type.Field("directivitySharpness", &Self::directivitySharpness);
  type.Field("listenerDirectivityAlpha", &Self::listenerDirectivityAlpha);
  type.Field("listenerDirectivitySharpness", &Self::listenerDirectivitySharpness);
  type.Field("occlusionEnabled", &Self::occlusionEnabled);
  type.Field("playOnAwake", &Self::playOnAwake);
  type.Field("hrtfEnabled", &Self::hrtfEnabled);
  // Described so that a copy of the object drives the copy of the hidden source.
  type.Field("audioSource", &Self::audioSource);

  // Both names lead to the same getter and setter, so values read from content pass through the
  // same clamping and conversion as those set by code.
  const auto setting = [&](std::string_view name, std::string_view storedName, auto get, auto set) {
    type.Property(name, get, set);
    type.Property(storedName, get, set);
  };
  setting("gainDb", "gainDbOriginal", &Self::gainDb, &Self::SetGainDb);
  setting("clip", "sourceClip", &Self::clip, &Self::SetClip);
  setting("loop", "sourceLoop", &Self::loop, &Self::SetLoop);
  setting("mute", "sourceMute", &Self::mute, &Self::SetMute);
  setting("pitch", "sourcePitch", &Self::pitch, &Self::SetPitch);
  setting("priority", "sourcePriority", &Self::priority, &Self::SetPriority);
  setting("spatialBlend", "sourceSpatialBlend", &Self::spatialBlend, &Self::SetSpatialBlend);
  setting("dopplerLevel", "sourceDopplerLevel", &Self::dopplerLevel, &Self::SetDopplerLevel);
  setting("spread", "sourceSpread", &Self::spread, &Self::SetSpread);
  setting("volume", "sourceVolume", &Self::volume, &Self::SetVolume);
  setting("rolloffMode", "sourceRolloffMode", &Self::rolloffMode, &Self::SetRolloffMode);
  setting("maxDistance", "sourceMaxDistance", &Self::maxDistance, &Self::SetMaxDistance);
  setting("minDistance", "sourceMinDistance", &Self::minDistance, &Self::SetMinDistance);
  type.Property("time", &Self::time, &Self::SetTime);
  type.Property("timeSamples", &Self::timeSamples, &Self::SetTimeSamples);

  type.Method("Play", &Self::Play);
  type.Method("PlayDelayed", &Self::PlayDelayed);
  type.Method("PlayOneShot", static_cast<void (Self::*)(AudioClip*)>(&Self::PlayOneShot));
  type.Method("PlayOneShot", static_cast<void (Self::*)(AudioClip*, float)>(&Self::PlayOneShot));
  type.Method("PlayScheduled", &Self::PlayScheduled);
  type.Method("SetScheduledStartTime", &Self::SetScheduledStartTime);
  type.Method("SetScheduledEndTime", &Self::SetScheduledEndTime);
  type.Method("Stop", &Self::Stop);
  type.Method("Pause", &Self::Pause);
  type.Method("UnPause", &Self::UnPause);
  type.Method("OnApplicationPause", &Self::OnApplicationPause);
  type.Method("isPlaying", &Self::isPlaying);
}

void GvrAudioSource::StaticUpdate() {
  // Runs from 0 to 29 and wraps, so each source's slot comes up once in 30 frames.
  occlusionFrameCounter = (occlusionFrameCounter + 1) % occlusionCheckInterval;
}

void GvrAudioSource::Awake() {
  // A copied object arrives with its own hidden source already set, and adding another would leave
  // two.
  if (!audioSource) audioSource = object().AddComponent<AudioSource>();
  // Slots are dealt in waking order: the first source gets 0, the second 1, and the 31st shares
  // slot 0 with the first. This spreads the cost of the tests over the frames.
  occlusionCheckFrame = nextOcclusionCheckFrame;
  nextOcclusionCheckFrame = (nextOcclusionCheckFrame + 1) % occlusionCheckInterval;

  audioSource->SetEnabled(false);
  // The hidden source must not start by itself, because only BeginPlayback gives it a spatializer.
  // This component's own playOnAwake is acted on in Start.
  audioSource->playOnAwake = false;
  audioSource->bypassReverbZones = true;
  // Storing this one value pushes all the settings, including those set while there was no hidden
  // source to take them.
  SetMaxDistance(sourceMaxDistance);
  audioSource->SetOutput(SharedMixerGroup());
}

void GvrAudioSource::OnEnable() {
  if (audioSource) audioSource->SetEnabled(true);
  // Enabling the component again thus plays the sound again if playOnAwake is set.
  Start();
}

void GvrAudioSource::Start() {
  // The playing check keeps a sound begun in OnEnable from being started a second time here.
  if (playOnAwake && !isPlaying()) Play();
}

void GvrAudioSource::Update() {
  if (!isPlaying()) {
    // The sound has run out, so its spatializer is released. Stop sets isPaused, so this happens
    // once and not on every idle frame.
    if (!isPaused) Stop();
    return;
  }
  if (!occlusionEnabled) {
    currentOcclusion = 0;
  } else if (occlusionCheckFrame == occlusionFrameCounter) {
    // The result is kept until this source's slot comes round again.
    currentOcclusion = Audio::Get().ComputeOcclusion(object());
  }
  UpdateSpatializer();
}

void GvrAudioSource::OnDisable() {
  Stop();
  if (audioSource) audioSource->SetEnabled(false);
}

void GvrAudioSource::OnDestroy() {
  ShutdownSource();
  Destroy(audioSource.get());
}

bool GvrAudioSource::InitializeSource() {
  // A spatializer left from an earlier start is reused. Since hrtfEnabled is read only here, a
  // change to it takes effect at the first start after a Stop.
  if (id < 0) id = Audio::Get().CreateSpatializer(hrtfEnabled);
  // Filled in before it is attached, so that playback begins with the current gain and
  // directivity.
  UpdateSpatializer();
  audioSource->spatializer = id;
  return id >= 0;
}

void GvrAudioSource::ShutdownSource() {
  if (id < 0) return;
  // Detached first, so that the hidden source does not keep the id of a spatializer that is gone.
  if (audioSource) audioSource->spatializer = -1;
  // Resetting the id makes a second call do nothing and lets the next start create a new
  // spatializer.
  Audio::Get().DestroySpatializer(std::exchange(id, -1));
}

void GvrAudioSource::UpdateSpatializer() const {
  Spatializer* spatializer = Audio::Get().FindSpatializer(id);
  if (!spatializer) return;
  spatializer->gain = amplitudeFromGainDb;
  spatializer->minDistance = sourceMinDistance;
  spatializer->bypassRoomEffects = bypassRoomEffects;
  spatializer->source = {directivityAlpha, directivitySharpness};
  spatializer->listener = {listenerDirectivityAlpha, listenerDirectivitySharpness};
  spatializer->occlusion = currentOcclusion;
}

// Fails before the component has woken or when no spatializer can be had, and the callers then
// play nothing. Clearing isPaused lets Update notice when the new sound ends.
bool GvrAudioSource::BeginPlayback() {
  if (!audioSource || !InitializeSource()) return false;
  isPaused = false;
  return true;
}

void GvrAudioSource::Play() {
  if (BeginPlayback()) audioSource->Play();
}

void GvrAudioSource::PlayDelayed(float delay) {
  if (BeginPlayback()) audioSource->PlayDelayed(delay);
}

void GvrAudioSource::PlayOneShot(AudioClip* clip, float volume) {
  if (BeginPlayback()) audioSource->PlayOneShot(clip, volume);
}

void GvrAudioSource::PlayScheduled(double time) {
  if (BeginPlayback()) audioSource->PlayScheduled(time);
}

void GvrAudioSource::SetScheduledStartTime(double time) {
  if (audioSource) audioSource->SetScheduledStartTime(time);
}

void GvrAudioSource::SetScheduledEndTime(double time) {
  if (audioSource) audioSource->SetScheduledEndTime(time);
}

void GvrAudioSource::Stop() {
  if (!audioSource) return;
  audioSource->Stop();
  ShutdownSource();
  isPaused = true;
}

void GvrAudioSource::Pause() {
  if (!audioSource) return;
  // Without this, Update would take the silent source for a finished one and stop it, losing its
  // place.
  isPaused = true;
  audioSource->Pause();
}

void GvrAudioSource::UnPause() {
  if (!audioSource) return;
  audioSource->UnPause();
  isPaused = false;
}

void GvrAudioSource::GetOutputData(std::span<float> samples, int channel) const {
  if (audioSource) audioSource->GetOutputData(samples, channel);
}

void GvrAudioSource::GetSpectrumData(std::span<float> samples, int channel,
                                     SpectrumWindow window) const {
  if (audioSource) audioSource->GetSpectrumData(samples, channel, window);
}

// Only a source that has woken seeks: a copy being made of a playing one starts afresh.
void GvrAudioSource::SetTime(float seconds) {
  if (audioSource && awoken()) audioSource->SetTime(seconds);
}

void GvrAudioSource::SetTimeSamples(int frame) {
  if (audioSource && awoken()) audioSource->SetTimeSamples(frame);
}

// The gain belongs to the spatializer and not to the hidden source, so nothing is pushed here: the
// next UpdateSpatializer passes it on. A gain of 0 dB is an amplitude of 1, as in the field
// defaults.
void GvrAudioSource::SetGainDb(float decibels) {
  gainDbOriginal = decibels;
  amplitudeFromGainDb = DecibelsToAmplitude(decibels);
}

void GvrAudioSource::SetClip(AudioClip* clip) { Store(sourceClip, Handle<AudioClip>(clip)); }

void GvrAudioSource::SetMaxDistance(float distance) {
  // While content is read the minimum may be yet to come, so waking applies the limit again.
  const float least = awoken() ? sourceMinDistance + kDistanceGap : 0;
  // Once awake with a minimum of 3, a request for 2 gives 3.01. The largest minimum plus the gap
  // is still below the upper limit, so the range cannot turn inside out.
  Store(sourceMaxDistance, Clamp(distance, least, kMaxDistanceLimit));
}

void GvrAudioSource::SetMinDistance(float distance) {
  Store(sourceMinDistance, Clamp(distance, 0, kMinDistanceLimit));
}

// Writes every setting whichever one changed, so a value set directly on the hidden source lasts
// only until the next setter call here.
void GvrAudioSource::PushSettings() {
  if (!audioSource) return;
  AudioSource& source = *audioSource;
  source.SetClip(sourceClip);
  source.loop = sourceLoop;
  source.mute = sourceMute;
  source.pitch = sourcePitch;
  source.priority = sourcePriority;
  source.spatialBlend = sourceSpatialBlend;
  source.dopplerLevel = sourceDopplerLevel;
  source.spread = sourceSpread;
  source.volume = sourceVolume;
  source.rolloffMode = sourceRolloffMode;
  source.maxDistance = sourceMaxDistance;
  source.minDistance = sourceMinDistance;
}

// The clip is not copied, so the caller has to supply one. Settings not listed here keep the
// defaults of a new component.
GvrAudioSource& GvrAudioSource::SpawnOneShotCopy() const {
  Object& carrier = Object::Create("ExplodingObject_OneShotAudio");
  carrier.SetPosition(object().position());
  GvrAudioSource& copy = carrier.AddComponent<GvrAudioSource>();
  copy.bypassRoomEffects = bypassRoomEffects;
  copy.SetRolloffMode(sourceRolloffMode);
  copy.SetLoop(sourceLoop);
  copy.SetVolume(sourceVolume);
  copy.SetPitch(sourcePitch);
  copy.SetGainDb(gainDbOriginal);
  copy.SetDopplerLevel(sourceDopplerLevel);
  copy.SetSpread(sourceSpread);
  // Set before the maximum, whose lower bound is measured from it.
  copy.SetMinDistance(sourceMinDistance);
  copy.SetMaxDistance(sourceMaxDistance);
  return copy;
}

}  // namespace lodestone
