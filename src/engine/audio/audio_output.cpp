/*
 * Turns a list of voices into OpenAL calls. Each Update compares the voices' serials with those
 * that a fixed set of channels holds: a channel whose voice is gone is released, a voice with a
 * channel is adjusted, and the rest are started. A released channel stays reserved for a moment
 * before it can be used again. Clips become OpenAL buffers that live as long as the output, and
 * the voices share one filter object and one reverb.
 */
#include "engine/audio/audio_output.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <array>
#include <atomic>
#include <deque>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_room.h"
#include "engine/core/worker.h"

namespace lodestone {
namespace {

/// The spare channels carry voices that are dying away.
constexpr size_t kChannelCount = AudioOutput::kMaxVoices + 16;
/// Stopping a channel outright would click, so it is silenced first and stopped this much later.
constexpr float kReleaseSeconds = 0.06f;
/// How far the game's clock and the mixer's may differ. Within it a clip is played from its very
/// beginning, and to its very end.
constexpr float kSlackSeconds = 0.12f;
/// A longer clip is decoded off the frame and joins in when it is ready.
constexpr float kLongClipSeconds = 5;
constexpr float kMaxGain = 16;

class OpenAlOutput final : public AudioOutput {
 public:
  OpenAlOutput(ALCdevice* device, ALCcontext* context, bool realTime);
  ~OpenAlOutput() override;

  void Update(std::span<const Voice> voices, const Reverb* room, float seconds) override;
  void Render(std::span<float> samples) override {
    // OpenAL counts frames here, and the loopback device is opened as stereo: 1024 samples are 512
    // frames.
    alcRenderSamplesSOFT(device_, samples.data(), static_cast<ALCsizei>(samples.size() / 2));
  }

 private:
  struct Buffer {
    Handle<AudioClip> clip;
    ALuint name = 0;
    // Set last by the fill, which may run on the decoder's thread, so whoever reads true finds the
    // samples in the buffer.
    std::atomic<bool> filled = false;
  };
  struct Channel {
    // A released channel has no serial but is not idle until its time is up, so that no new voice
    // cuts off its tail.
    bool idle() const { return serial == 0 && releaseLeft <= 0; }

    ALuint source = 0;
    uint64_t serial = 0;  // Of its voice; 0 when it has none.
    float releaseLeft = 0;
    float clipLength = 0;
    float pitch = 1;
    bool loop = false;
  };

  /// 0 while the clip is being decoded.
  ALuint BufferOf(AudioClip& clip);
  Channel* FindChannel(uint64_t serial);
  void Start(const Voice& voice);
  void Apply(const Voice& voice, Channel& channel) const;
  void Release(Channel& channel) const;
  void SetRoom(const Reverb& room);

  ALCdevice* device_;
  ALCcontext* context_;
  bool realTime_;
  std::array<Channel, kChannelCount> channels_;
  // A deque, because a fill on the decoder's thread holds a reference to its buffer, and adding at
  // the end of a deque leaves such references valid.
  std::deque<Buffer> buffers_;
  ALuint filter_ = 0;
  ALuint reverb_ = 0;
  ALuint reverbSlot_ = 0;
  // The settings last sent to the reverb; empty until the first room, which therefore counts as a
  // change.
  std::optional<Reverb> room_;
  Worker decoder_;
};

OpenAlOutput::OpenAlOutput(ALCdevice* device, ALCcontext* context, bool realTime)
    : device_(device), context_(context), realTime_(realTime) {
  // The current context holds for the whole process, so OpenAL calls from the decoder's thread
  // reach it too.
  alcMakeContextCurrent(context_);
  // OpenAL must not fade by distance: each voice's gain arrives complete, and its position is only
  // a direction.
  alDistanceModel(AL_NONE);
  for (Channel& channel : channels_) {
    alGenSources(1, &channel.source);
    alSourcei(channel.source, AL_SOURCE_RELATIVE, AL_TRUE);
    // The default limit of 1 would flatten louder voices, such as those a mixer group boosts.
    alSourcef(channel.source, AL_MAX_GAIN, kMaxGain);
  }
  alGenFilters(1, &filter_);
  alFilteri(filter_, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
  alGenEffects(1, &reverb_);
  alEffecti(reverb_, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
  alGenAuxiliaryEffectSlots(1, &reverbSlot_);
}

OpenAlOutput::~OpenAlOutput() {
  // A fill under way still uses its buffer and the context, so it has to end before either goes.
  decoder_.Wait();
  // Sources go first, since OpenAL refuses to delete a buffer or an effect slot that a source
  // still uses.
  for (const Channel& channel : channels_) alDeleteSources(1, &channel.source);
  for (const Buffer& buffer : buffers_) alDeleteBuffers(1, &buffer.name);
  alDeleteAuxiliaryEffectSlots(1, &reverbSlot_);
  alDeleteEffects(1, &reverb_);
  alDeleteFilters(1, &filter_);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenAlOutput::Update(std::span<const Voice> voices, const Reverb* room, float seconds) {
  // Without a room nothing more is sent to the reverb, and its tail dies away by itself.
  if (room && room_ != *room) SetRoom(*room);
  for (Channel& channel : channels_) {
    if (channel.serial != 0) {
      if (std::ranges::find(voices, channel.serial, &Voice::serial) == voices.end()) {
        Release(channel);
      }
    } else if (channel.releaseLeft > 0) {
      // The countdown starts with the update after the release. At 60 updates a second, 0.06 s
      // takes four of them.
      channel.releaseLeft -= seconds;
      if (channel.idle()) alSourceStop(channel.source);
    }
  }
  for (const Voice& voice : voices) {
    if (Channel* channel = FindChannel(voice.serial)) {
      Apply(voice, *channel);
    } else {
      Start(voice);
    }
  }
}

// Expects a serial other than 0, which would match a channel without a voice.
OpenAlOutput::Channel* OpenAlOutput::FindChannel(uint64_t serial) {
  const auto found = std::ranges::find(channels_, serial, &Channel::serial);
  return found == channels_.end() ? nullptr : &*found;
}

ALuint OpenAlOutput::BufferOf(AudioClip& clip) {
  for (const Buffer& known : buffers_) {
    if (known.clip == &clip) return known.filled ? known.name : 0;
  }
  Buffer& buffer = buffers_.emplace_back(&clip);
  alGenBuffers(1, &buffer.name);
  const auto fill = [&buffer, &clip] {
    const std::span<const int16_t> samples = clip.samples();
    alBufferData(buffer.name, clip.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                 samples.data(), static_cast<ALsizei>(samples.size_bytes()), clip.sampleRate());
    buffer.filled = true;
  };
  // A loopback decodes on the spot however long the clip is, so what it renders does not depend on
  // the timing of a thread.
  if (realTime_ && clip.length() > kLongClipSeconds) {
    decoder_.Post(fill);
    return 0;
  }
  fill();
  return buffer.name;
}

// A voice that finds no idle channel, or whose clip is still being decoded, claims nothing, so the
// next Update tries again with the time it has by then.
void OpenAlOutput::Start(const Voice& voice) {
  const auto channel = std::ranges::find_if(channels_, &Channel::idle);
  // Asked for even when no channel is idle, so that decoding is already under way when one comes
  // free.
  const ALuint buffer = BufferOf(*voice.clip);
  if (channel == channels_.end() || buffer == 0) return;
  channel->serial = voice.serial;
  channel->clipLength = voice.clip->length();
  alSourcei(channel->source, AL_BUFFER, static_cast<ALint>(buffer));
  // Seeking needs the buffer attached first. A voice 0.05 s in starts at 0 and keeps its attack; a
  // long clip that was ready only after 0.4 s joins in at 0.4 s.
  if (voice.time > kSlackSeconds) {
    alSourcef(channel->source, AL_SEC_OFFSET, static_cast<float>(voice.time));
  }
  // Comes before playing, as the channel still has the settings of its last voice, often a gain of
  // 0.
  Apply(voice, *channel);
  alSourcePlay(channel->source);
}

void OpenAlOutput::Apply(const Voice& voice, Channel& channel) const {
  const ALuint source = channel.source;
  channel.loop = voice.loop;
  channel.pitch = voice.pitch;
  alSourcei(source, AL_LOOPING, voice.loop);
  alSourcef(source, AL_GAIN, voice.gain);
  alSourcef(source, AL_PITCH, voice.pitch);
  alSourcei(source, AL_SOURCE_SPATIALIZE_SOFT, voice.positional);
  alSourcei(source, AL_DIRECT_CHANNELS_SOFT, !voice.positional);
  // OpenAL is right-handed. It widens a source by the angle that its radius takes up.
  const Vec3 place = voice.direction * Vec3(1, 1, -1);
  alSource3f(source, AL_POSITION, place.x, place.y, place.z);
  // The direction has length 1, so the radius alone sets the angle: width 0 gives 0, 0.5 gives
  // 0.5, and 1 gives 50, where the lower bound keeps the divisor from reaching 0.
  alSourcef(source, AL_SOURCE_RADIUS, 0.5f * voice.width / std::max(1 - voice.width, 0.01f));

  // A source copies a filter's values, so one filter serves all.
  alFilterf(filter_, AL_LOWPASS_GAINHF, voice.treble);
  alFilterf(filter_, AL_LOWPASS_GAIN, 1);
  alSourcei(source, AL_DIRECT_FILTER, static_cast<ALint>(filter_));
  // Changed only after the direct path has taken its copy. The treble set above still holds, so
  // the reverb gets the same muffled sound.
  alFilterf(filter_, AL_LOWPASS_GAIN, voice.reverbSend);
  alSource3i(source, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(reverbSlot_), 0,
             static_cast<ALint>(filter_));
}

void OpenAlOutput::Release(Channel& channel) const {
  float position = 0;
  alGetSourcef(channel.source, AL_SEC_OFFSET, &position);
  // A clip with less than 0.12 s left to sound is allowed to finish at its own volume. The
  // position counts clip time, hence the pitch: at pitch 2, the last 0.24 s of the clip pass in
  // 0.12 s.
  const bool nearlyOver =
      !channel.loop && channel.clipLength - position < kSlackSeconds * channel.pitch;
  if (!nearlyOver) alSourcef(channel.source, AL_GAIN, 0);
  channel.releaseLeft = nearlyOver ? kSlackSeconds : kReleaseSeconds;
  channel.serial = 0;
}

void OpenAlOutput::SetRoom(const Reverb& room) {
  room_ = room;
  alEffectf(reverb_, AL_REVERB_GAIN, Clamp01(room.gain));
  alEffectf(reverb_, AL_REVERB_GAINHF, Clamp01(room.brightness));
  // OpenAL rejects a decay time outside its range, which would leave the old one in force.
  alEffectf(reverb_, AL_REVERB_DECAY_TIME,
            Clamp(room.decayTime, AL_REVERB_MIN_DECAY_TIME, AL_REVERB_MAX_DECAY_TIME));
  // The slot keeps a copy of the effect, so it must be loaded again after a change.
  alAuxiliaryEffectSloti(reverbSlot_, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(reverb_));
}

// Takes over the device: it is closed here if no context can be made, and otherwise by the
// output's destructor.
std::unique_ptr<AudioOutput> Open(ALCdevice* device, const ALCint* attributes, bool realTime) {
  if (!device) return nullptr;
  if (ALCcontext* context = alcCreateContext(device, attributes)) {
    return std::make_unique<OpenAlOutput>(device, context, realTime);
  }
  alcCloseDevice(device);
  return nullptr;
}

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::OpenSoundCard() {
  constexpr ALCint kAttributes[] = {ALC_HRTF_SOFT, ALC_TRUE, 0};
  return Open(alcOpenDevice(nullptr), kAttributes, true);
}

std::unique_ptr<AudioOutput> AudioOutput::OpenLoopback(int sampleRate) {
  // clang-format off
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, sampleRate,
                               ALC_HRTF_SOFT, ALC_TRUE,
                               0};
  // clang-format on
  return Open(alcLoopbackOpenDeviceSOFT(nullptr), attributes, false);
}

}  // namespace lodestone
