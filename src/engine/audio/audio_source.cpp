/*
 * Keeps the state of a source: one main clip, one-shots that overlap it, and start and end times
 * on the audio clock. Play and PlayDelayed lead to PlayScheduled, which, like PlayOneShot, enlists
 * the source with the audio service and gets a serial back. Advance then moves the playbacks on by
 * the time passed and drops those that have ended. Starting or seeking a running clip takes a
 * fresh serial, which tells the output to start afresh.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"

namespace lodestone {
namespace {

/// Moves a playback on; false once it has run off either end.
bool Run(AudioSource::Playback& playback, double seconds, bool loops) {
  if (!playback.clip) return false;
  const double length = playback.clip->length();
  playback.time += seconds;
  if (!loops) return playback.time >= 0 && playback.time < length;
  // Rounding down wraps at both ends: in a 4 s clip, 5 becomes 1 and -1 becomes 3.
  playback.time -= std::floor(playback.time / length) * length;
  return true;
}

}  // namespace

LODESTONE_REGISTER(AudioSource);

void AudioSource::Describe(Type<AudioSource>& type) {
  type.WakeFirst();
  DescribeRolloff(type);
  type.Property("clip", &AudioSource::clip, &AudioSource::SetClip);
  type.Field("playOnAwake", &AudioSource::playOnAwake);
  type.Field("loop", &AudioSource::loop);
  type.Field("mute", &AudioSource::mute);
  type.Field("volume", &AudioSource::volume);
  type.Field("pitch", &AudioSource::pitch);
  type.Field("priority", &AudioSource::priority);
  type.Field("spatialBlend", &AudioSource::spatialBlend);
  type.Field("dopplerLevel", &AudioSource::dopplerLevel);
  type.Field("spread", &AudioSource::spread);
  type.Field("rolloffMode", &AudioSource::rolloffMode);
  type.Field("minDistance", &AudioSource::minDistance);
  type.Field("maxDistance", &AudioSource::maxDistance);
  type.Field("bypassEffects", &AudioSource::bypassEffects);
  type.Field("bypassReverbZones", &AudioSource::bypassReverbZones);
  type.Field("reverbZoneMix", &AudioSource::reverbZoneMix);
  type.Field("mixer", &AudioSource::mixer_);
  type.Field("group", &AudioSource::groupName_);
  type.Method("Play", &AudioSource::Play);
  type.Method("PlayDelayed", &AudioSource::PlayDelayed);
  type.Method("PlayOneShot", &AudioSource::PlayOneShot);
  type.Method("Stop", &AudioSource::Stop);
  type.Method("Pause", &AudioSource::Pause);
  type.Method("UnPause", &AudioSource::UnPause);
  type.Method("isPlaying", &AudioSource::isPlaying);
}

void AudioSource::Awake() {
  // Without a mixer from content, an output already chosen through `SetOutput` stays.
  if (!mixer_) return;
  output_ = mixer_->FindGroup(groupName_);
  if (!output_) ReportFault(fmt::format("{} has no group \"{}\"", mixer_->path(), groupName_));
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::SetOutput(AudioMixerGroup* group) { output_ = group; }

void AudioSource::SetClip(AudioClip* clip) {
  // Setting the clip it already has must not interrupt it.
  if (main_.clip == clip) return;
  EndClip();
  main_.clip = clip;
}

void AudioSource::Play() {
  // If only one-shots were paused, there is no clip to resume, so the clip is started, and the
  // one-shots go on with it.
  if (paused_ && started_) return UnPause();
  PlayDelayed(0);
}

void AudioSource::PlayDelayed(float seconds) { PlayScheduled(Audio::Get().clock() + seconds); }

void AudioSource::PlayScheduled(double time) {
  if (!main_.clip || !canPlay()) return;
  // A restart rewinds the clip and drops its scheduled end.
  if (started_) EndClip();  // Otherwise a time set beforehand holds.
  started_ = true;
  paused_ = false;
  startsAt_ = time;
  main_.serial = Audio::Get().Enlist(*this);
}

void AudioSource::SetScheduledStartTime(double time) {
  // Moves only a start that still lies ahead; a clip that has begun is left alone.
  if (Audio::Get().clock() < startsAt_) startsAt_ = time;
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (!clip || !canPlay()) return;
  // The pause covers the whole source, so a new one-shot also sets a paused clip going again.
  paused_ = false;
  oneShots_.push_back({clip, 0, volumeScale, Audio::Get().Enlist(*this)});
}

void AudioSource::Stop() {
  EndClip();
  oneShots_.clear();
  paused_ = false;
}

// An idle source does not become paused, as there is nothing to hold.
void AudioSource::Pause() { paused_ = busy(); }

// Leaves the one-shots and the pause as they are. An infinite end time means that none is
// scheduled.
void AudioSource::EndClip() {
  started_ = false;
  main_.time = 0;
  endsAt_ = kInfinity;
}

void AudioSource::SetTime(float seconds) {
  if (!main_.clip || !IsFinite(seconds)) return;
  main_.time = Clamp(seconds, 0, main_.clip->length());
  // A jump needs a new serial, or the output would play on from the old place. An idle source just
  // keeps the time for its next start.
  if (started_) main_.serial = Audio::Get().Enlist(*this);
}

int AudioSource::timeSamples() const {
  return main_.clip ? static_cast<int>(std::lround(main_.time * main_.clip->sampleRate())) : 0;
}

void AudioSource::SetTimeSamples(int frame) {
  if (main_.clip) SetTime(static_cast<float>(frame) / static_cast<float>(main_.clip->sampleRate()));
}

void AudioSource::Advance(double clock, float seconds) {
  if (paused_) return;
  if (started_ && clock > startsAt_) {
    // A clip that starts within the step moves on only by its share: with the clock at 10, a step
    // of 0.02 s and a start at 9.985, that is 0.015 s.
    const double sounding = std::min<double>(seconds, clock - startsAt_);
    if (!Run(main_, sounding * speed(), loop) || clock >= endsAt_) EndClip();
  }
  for (Playback& shot : oneShots_) {
    // A null clip marks a finished shot; the erasing waits until the loop over the vector is done.
    if (!Run(shot, seconds * speed(), false)) shot.clip = nullptr;
  }
  std::erase_if(oneShots_, [](const Playback& shot) { return !shot.clip; });
}

void AudioSource::GetOutputData(std::span<float> samples, int channel) const {
  std::ranges::fill(samples, 0.0f);
  if (mute) return;
  ForEachSounding(Audio::Get().clock(), [&](const Playback& playback, bool loops) {
    const AudioClip& clip = *playback.clip;
    const std::span<const int16_t> pcm = clip.samples();
    // A channel the clip lacks falls back to its last one, so a mono clip gives the same samples
    // for left and right.
    const int lane = std::clamp(channel, 0, clip.channels() - 1);
    const float scale = Clamp01(volume) * playback.volume / INT16_MAX;
    for (size_t i = 0; i < samples.size(); ++i) {
      // The last sample lies one sample's time before now. At pitch 2, each step back covers twice
      // as much of the clip.
      const double ago = static_cast<double>(samples.size() - i) / Audio::kSampleRate;
      int64_t frame = std::llround((playback.time - ago * speed()) * clip.sampleRate());
      // In C++ the remainder keeps the sign, hence the second step: with 100 frames, -3 becomes
      // 97.
      if (loops) frame = (frame % clip.frames() + clip.frames()) % clip.frames();
      if (frame < 0 || frame >= clip.frames()) continue;
      samples[i] += scale * pcm[frame * clip.channels() + lane];
    }
  });
}

void AudioSource::GetSpectrumData(std::span<float> magnitudes, int channel,
                                  SpectrumWindow window) const {
  // A real signal's spectrum mirrors itself in the upper half, so n magnitudes take 2n samples.
  std::vector<float> samples(2 * magnitudes.size());
  GetOutputData(samples, channel);
  ComputeSpectrum(samples, window, magnitudes);
}

}  // namespace lodestone
