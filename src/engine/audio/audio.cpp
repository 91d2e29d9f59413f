/*
 * Turns the playing sources into a list of voices each frame and gives it to the output.
 * `BeginFrame` mixes at the current clock, then moves the clock and every listed source on and
 * drops those with nothing left to do. `Mix` asks `Hear` for what all playbacks of one source
 * share, and `Hear` leaves position, distance and pitch shift to `Place`. The last entries in the
 * lists of listeners and rooms are the ones in effect. The output may be null, and then time still
 * runs but nothing is mixed.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_room.h"
#include "engine/audio/audio_source.h"
#include "engine/device/devices.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace lodestone {
namespace {

constexpr float kInaudibleGain = 1e-4f;
constexpr float kOccludedGain = 0.4f;
constexpr float kOccludedTreble = 0.15f;
constexpr float kSpeedOfSound = 343;
/// What comes or goes faster than this was put somewhere else, and did not travel.
constexpr float kMaxDopplerSpeed = 80;
/// A sound nearer than this spreads out, so that it does not flip from ear to ear as it passes.
constexpr float kNearField = 0.3f;
// The spread, in degrees, at which a sound reaches full width.
constexpr float kSurroundingSpread = 180;

float Attenuation(const AudioSource& source, const Spatializer* spatial, float distance) {
  const auto beyond = [](float nearest, float reach) {
    // Full gain up to `nearest`, then falling with distance: with a nearest of 1, a reach of 4
    // gives 0.25.
    return reach <= nearest ? 1 : DivideOr(std::max(nearest, 0.0f), reach, 1);
  };
  switch (source.rolloffMode) {
    case Rolloff::kLogarithmic:
      // Past `maxDistance` the gain stops falling and holds its level, rather than going silent.
      return beyond(source.minDistance, std::min(distance, source.maxDistance));
    case Rolloff::kLinear:
      // The far end is kept at least `kMinLength` beyond the near one, so the range cannot be
      // empty or reversed.
      return 1 - InverseLerp(source.minDistance,
                             std::max(source.maxDistance, source.minDistance + kMinLength),
                             distance);
    case Rolloff::kCustom:
      break;
  }
  // A custom rolloff takes its near distance from the spatializer; without one, distance does not
  // lower the gain.
  return spatial ? beyond(spatial->minDistance, distance) : 1;
}

float DopplerShift(float recedingSpeed, float level) {
  if (std::abs(recedingSpeed) > kMaxDopplerSpeed) return 1;
  // Moving away at 34.3 with a level of 1 gives 1 / 1.1, about 0.91; coming closer at that speed
  // gives 1 / 0.9, about 1.11. The clamp holds the result between 0.5 and 2.
  return 1 / Clamp(1 + level * recedingSpeed / kSpeedOfSound, 0.5f, 2);
}

/// As far to the side as `direction`, but level and in front.
Vec3 Panned(Vec3 direction) {
  // An x of 0.6 gives a z of 0.8, so the length stays 1. The `max` guards the root against an x
  // that rounding took slightly past 1.
  return {direction.x, 0, std::sqrt(std::max(0.0f, 1 - direction.x * direction.x))};
}

}  // namespace

Audio::Audio() {
  if (!Devices::Get().soundCard) return;
  output_ = AudioOutput::OpenSoundCard();
  if (!output_) Log::Warning("No sound card could be opened; the game is silent.");
}

Audio::~Audio() = default;

int Audio::CreateSpatializer(bool hrtf) {
  auto free = std::ranges::find_if(spatializers_, [](const auto& slot) { return !slot; });
  // The id is the slot's index, so slots are reused but never erased, which would shift the ids
  // behind them. `emplace` returns a fresh iterator, because growing the vector invalidates the
  // old one.
  if (free == spatializers_.end()) free = spatializers_.emplace(free);
  *free = Spatializer{.hrtf = hrtf};
  return static_cast<int>(free - spatializers_.begin());
}

void Audio::DestroySpatializer(int id) {
  if (FindSpatializer(id)) spatializers_[id].reset();
}

Spatializer* Audio::FindSpatializer(int id) {
  const bool inUse = id >= 0 && id < std::ssize(spatializers_) && spatializers_[id];
  return inUse ? &*spatializers_[id] : nullptr;
}

float Audio::ComputeOcclusion(const Object& source) {
  if (listeners_.empty()) return 0;
  const AudioListener& listener = *listeners_.back();
  const Vec3 ears = listener.object().position();
  const Vec3 way = source.position() - ears;
  ++occlusionRays_;
  const std::optional<RaycastHit> hit =
      Physics::Raycast({ears, way}, Length(way), listener.occlusionMask, Triggers::kIgnore);
  if (!hit) return 0;
  const Object& obstacle = hit->collider->object();
  // Checked both ways, as the collider that was hit may sit above or below the source in the
  // hierarchy; neither muffles it.
  return source.IsWithin(obstacle) || obstacle.IsWithin(source) ? 0 : 1;
}

void Audio::StartCapture() {
  // The earlier output is closed before the new one opens. If that fails, `output_` stays null and
  // `BeginFrame` skips mixing.
  output_.reset();
  output_ = AudioOutput::OpenLoopback(kSampleRate);
  capturing_ = output_ != nullptr;
  if (!capturing_) Log::Error("The sound library cannot mix into memory.");
}

std::vector<float> Audio::TakeCapture() { return std::exchange(capture_, {}); }

uint64_t Audio::Enlist(AudioSource& source) {
  // The flag keeps a source in the list once, however many playbacks it starts; each call still
  // gets its own serial.
  if (!std::exchange(source.listed_, true)) {
    // Negative means no earlier distance, so the first frame has no Doppler shift.
    source.lastDistance_ = -1;
    sources_.emplace_back(source);
  }
  return ++lastSerial_;
}

void Audio::BeginFrame() {
  const float seconds = Time::delta();
  // Mixed before the clock moves, so that the voices carry the times at which this frame starts.
  if (output_) Mix(seconds);
  clock_ += seconds;
  for (Handle<AudioSource>& source : sources_) {
    if (!source) continue;
    source->Advance(clock_, seconds);
    // Clearing the flag along with the removal below lets a later `Enlist` add the source again.
    source->listed_ = source->busy();
  }
  std::erase_if(sources_, [](const auto& source) { return !source || !source->listed_; });
}

void Audio::Mix(float seconds) {
  voices_.clear();
  for (AudioSource* source : sources_) {
    if (!source || source->mute || !source->isPlaying() || source->speed() <= 0) continue;
    // Called once per source, not per playback: `Place` replaces the last distance, and a second
    // call in the frame would see no movement.
    const Voice heard = Hear(*source, seconds);
    source->ForEachSounding(clock_, [&](const AudioSource::Playback& playback, bool loops) {
      Voice voice = heard;
      voice.serial = playback.serial;
      voice.clip = playback.clip;
      voice.time = playback.time;
      voice.loop = loops;
      voice.gain *= playback.volume;
      // The comparison already rejects NaN; `IsFinite` also rejects infinity.
      if (voice.gain > kInaudibleGain && IsFinite(voice.gain)) voices_.push_back(voice);
    });
  }
  if (voices_.size() > AudioOutput::kMaxVoices) {
    // Lower priority numbers come first, then louder voices, then earlier playbacks. The rest go
    // unheard this frame, but their sources keep time.
    std::ranges::sort(voices_, {}, [](const Voice& voice) {
      return std::tuple(voice.priority, -voice.gain, voice.serial);
    });
    voices_.resize(AudioOutput::kMaxVoices);
  }
  output_->Update(voices_, rooms_.empty() ? nullptr : rooms_.back().get(), seconds);

  if (!capturing_) return;
  // The fraction of a frame is carried over, so captures do not drift from the clock: 1/64 of a
  // second is 689.0625 frames, of which 689 are rendered now and 0.0625 is owed.
  framesOwed_ += static_cast<double>(seconds) * kSampleRate;
  const auto frames = static_cast<size_t>(framesOwed_);
  framesOwed_ -= static_cast<double>(frames);
  capture_.resize(capture_.size() + 2 * frames);
  output_->Render(std::span(capture_).last(2 * frames));
}

Voice Audio::Hear(AudioSource& source, float seconds) {
  const GroupLevels group = source.output() ? source.output()->levels() : GroupLevels();
  Voice voice{.priority = source.priority,
              .gain = Clamp01(source.volume) * group.gain,
              .pitch = source.speed(),
              .treble = source.bypassEffects ? 1 : group.treble};

  const Spatializer* spatial = FindSpatializer(source.spatializer);
  // A spatializer's own setting replaces the source's.
  const bool dry = spatial ? spatial->bypassRoomEffects : source.bypassReverbZones;
  if (!dry && !source.bypassEffects && !rooms_.empty()) {
    voice.reverbSend = Clamp01(source.reverbZoneMix);
  }
  if (spatial) {
    // Half occlusion gives a gain factor of 0.7 and, below, a treble factor of 0.575.
    voice.gain *= spatial->gain * Lerp(1, kOccludedGain, spatial->occlusion);
    voice.treble *= Lerp(1, kOccludedTreble, spatial->occlusion);
  }
  if (source.spatialBlend > 0 && !listeners_.empty()) Place(source, spatial, seconds, voice);
  return voice;
}

void Audio::Place(AudioSource& source, const Spatializer* spatial, float seconds,
                  Voice& voice) const {
  const Object& ears = listeners_.back()->object();
  const Vec3 offset = source.object().position() - ears.position();
  const float distance = Length(offset);
  const float blend = Clamp01(source.spatialBlend);
  // At practically no distance there is no direction to divide out, and the voice keeps its
  // default one.
  if (distance >= kMinLength) voice.direction = ears.InverseTransformDirection(offset / distance);

  float gain = Attenuation(source, spatial, distance);
  if (spatial) {
    // Both directivities need the true direction, so this comes before `Panned` flattens it.
    gain *= spatial->listener.Gain(voice.direction) *
            spatial->source.Gain(source.object().InverseTransformDirection(Normalized(-offset)));
    if (!spatial->hrtf) voice.direction = Panned(voice.direction);
  }
  voice.positional = true;
  // A blend of 0.5 with a gain of 0.2 gives 0.6: the flat share is not attenuated.
  voice.gain *= Lerp(1, gain, blend);
  // The widest of three wins: the flat share, the set spread, and nearness, which at a distance of
  // 0.15 gives 0.5.
  voice.width =
      std::max({1 - blend, Clamp01(source.spread / kSurroundingSpread), 1 - distance / kNearField});

  const float lastDistance = std::exchange(source.lastDistance_, distance);
  if (lastDistance >= 0 && seconds > 0) {
    voice.pitch *= DopplerShift((distance - lastDistance) / seconds, blend * source.dopplerLevel);
  }
}

}  // namespace lodestone
