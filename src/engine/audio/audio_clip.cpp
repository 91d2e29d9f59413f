/*
 * Reads sound files held in memory through libsndfile, in two stages. `Decode` opens the file just
 * to check its header and keeps the encoded bytes; the first call of `samples` opens them again,
 * decodes everything to 16 bits and lets the bytes go. `SoundFile` serves the library's reads and
 * seeks from a view, so the bytes must outlive it.
 */
#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <array>

#include "engine/core/log.h"

namespace lodestone {
namespace {

/// Far more than any piece of music, and little enough to decode into memory.
constexpr sf_count_t kMaxFrames = 64'000'000;
constexpr int kLowestSampleRate = 1000;
constexpr int kHighestSampleRate = 384'000;

/// A sound file in memory, open for reading. Throws `ContentError`.
class SoundFile {
 public:
  explicit SoundFile(std::string_view bytes) : bytes_(bytes) {
    SF_VIRTUAL_IO io{.get_filelen = &Size, .seek = &Seek, .read = &Read, .tell = &Tell};
    // The library notes the outcome of each opening in globals.
    static std::mutex opening;
    const std::lock_guard lock(opening);
    // `this` is handed back to the callbacks as `self`, so the object must stay where it is; hence
    // no copies.
    file_ = sf_open_virtual(&io, SFM_READ, &info_, this);
    // With a null file the message comes from the library's globals, so the lock must still be
    // held here.
    if (!file_) throw ContentError(fmt::format("not a sound: {}", sf_strerror(nullptr)));
  }
  SoundFile(const SoundFile&) = delete;
  SoundFile& operator=(const SoundFile&) = delete;
  ~SoundFile() { sf_close(file_); }

  const SF_INFO& info() const { return info_; }

  /// False when the file ends early.
  bool ReadInto(std::span<int16_t> samples) {
    // Read as floats, which alone are scaled alike for every format.
    std::array<float, 4096> chunk;
    while (!samples.empty()) {
      // The chunk size is even, so with one or two channels each read asks for whole frames, as
      // the library requires.
      const auto wanted = static_cast<sf_count_t>(std::min(chunk.size(), samples.size()));
      const sf_count_t count = sf_read_float(file_, chunk.data(), wanted);
      if (count <= 0) return false;
      std::transform(chunk.begin(), chunk.begin() + count, samples.begin(), [](float sample) {
        // Clamping comes first, because converting a float that does not fit an `int16_t` is
        // undefined. 1 becomes 32767, and NaN or infinity becomes silence.
        return static_cast<int16_t>(IsFinite(sample) ? Clamp(sample, -1, 1) * INT16_MAX : 0);
      });
      samples = samples.subspan(count);
    }
    return true;
  }

 private:
  static SoundFile& Of(void* self) { return *static_cast<SoundFile*>(self); }
  static sf_count_t Size(void* self) { return std::ssize(Of(self).bytes_); }
  static sf_count_t Tell(void* self) { return Of(self).position_; }
  static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Size(self);
    // The offset is limited so that the position stays between 0 and the size; seeking 10 past the
    // end stops at the end.
    return Of(self).position_ = base + std::clamp(offset, -base, Size(self) - base);
  }
  static sf_count_t Read(void* to, sf_count_t count, void* self) {
    // At the end of the bytes this gives 0, which tells the library that there is no more.
    count = std::clamp<sf_count_t>(count, 0, Size(self) - Tell(self));
    Of(self).bytes_.copy(static_cast<char*>(to), count, Tell(self));
    Of(self).position_ += count;
    return count;
  }

  std::string_view bytes_;
  sf_count_t position_ = 0;
  SF_INFO info_{};
  SNDFILE* file_ = nullptr;
};

}  // namespace

LODESTONE_REGISTER(AudioClip);

std::unique_ptr<AudioClip> AudioClip::Decode(std::string_view bytes) {
  const SF_INFO info = SoundFile(bytes).info();
  if (info.channels > 2) throw ContentError("a sound must be mono or stereo");
  // The upper limit also lets the count fit the int that it is stored in below.
  if (info.frames <= 0 || info.frames > kMaxFrames) {
    throw ContentError("the sound is empty, cut off or too long");
  }
  if (info.samplerate < kLowestSampleRate || info.samplerate > kHighestSampleRate) {
    throw ContentError("the sound's sample rate is out of range");
  }
  auto clip = std::make_unique<AudioClip>();
  clip->frames_ = static_cast<int>(info.frames);
  clip->channels_ = info.channels;
  clip->sampleRate_ = info.samplerate;
  clip->file_ = bytes;
  return clip;
}

std::span<const int16_t> AudioClip::samples() const {
  // Several threads may ask at once: one decodes while the others wait.
  std::call_once(decoded_, [this] {
    // The samples start as zeros, so whatever a damaged file fails to fill is silent.
    samples_.resize(static_cast<size_t>(frames_) * channels_);
    // Moved into a local, so the encoded bytes are freed once decoding ends.
    const std::string bytes = std::move(file_);
    if (!bytes.empty() && !SoundFile(bytes).ReadInto(samples_)) {
      Log::Error("{}: the sound is damaged; the rest of it is silent", path());
    }
  });
  return samples_;
}

}  // namespace lodestone
