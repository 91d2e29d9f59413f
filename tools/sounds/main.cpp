// Synthesises the game's sounds into a folder: make_sounds FOLDER

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include "catalog.h"

namespace lodestone::sounds {
namespace {

// An FNV-1a hash of the name whose start depends on the channel. The same recipe gets the same
// seed on each run, while the two channels of a bed get different ones.
uint32_t SeedOf(const std::string& name, int channel) {
  uint32_t seed = 2166136261u + static_cast<uint32_t>(channel) * 7919u;
  for (const char letter : name) seed = (seed ^ static_cast<uint8_t>(letter)) * 16777619u;
  return seed;
}

/// Interleaved samples at the recipe's level.
std::vector<float> Render(const Recipe& recipe, int channels) {
  std::vector<float> samples;
  for (int channel = 0; channel < channels; ++channel) {
    Track track(recipe.seconds, recipe.kind != Recipe::Kind::kOnce, SeedOf(recipe.name, channel));
    recipe.compose(track, recipe.variant + channel);
    track.Finish();
    // The length is known only once a track is finished. Later channels must have the same length,
    // as they are woven into the same buffer.
    samples.resize(track.samples().size() * channels);
    for (size_t i = 0; i < track.samples().size(); ++i) {
      samples[i * channels + channel] = track.samples()[i];
    }
  }
  const auto [lowest, highest] = std::ranges::minmax(samples);
  // One scale serves both channels, which keeps their balance. With extremes of -0.5 and 0.4 and a
  // peak of 0.3, it is 0.6. The recipe must not be silent, since its largest swing is the divisor.
  const float scale = recipe.peak / std::max(-lowest, highest);
  for (float& sample : samples) sample *= scale;
  return samples;
}

bool Write(const Recipe& recipe, const std::filesystem::path& folder) {
  constexpr size_t kChunk = 8192;  // The Vorbis encoder keeps a whole write on the stack.
  const bool bed = recipe.kind == Recipe::Kind::kBed;
  SF_INFO info{.samplerate = kSampleRate,
               .channels = bed ? 2 : 1,
               .format = bed ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16};
  const std::vector<float> samples = Render(recipe, info.channels);
  const std::filesystem::path path = folder / (recipe.name + (bed ? ".ogg" : ".wav"));
  std::unique_ptr<SNDFILE, decltype(&sf_close)> file(sf_open(path.c_str(), SFM_WRITE, &info),
                                                     &sf_close);
  bool written = file != nullptr;
  // The chunk is an even number of samples, so a write never splits a stereo frame.
  for (size_t at = 0; written && at < samples.size(); at += kChunk) {
    const auto count = static_cast<sf_count_t>(std::min(kChunk, samples.size() - at));
    written = sf_write_float(file.get(), &samples[at], count) == count;
  }
  // Closing can fail too, so its result counts. release() keeps the pointer from closing the file
  // again; after a failed write this is skipped and the pointer closes it.
  written = written && sf_close(file.release()) == 0;
  // Joined into one string first, so that messages of several threads are less likely to mix.
  if (!written) std::cerr << "cannot write " + path.string() + "\n";
  return written;
}

bool WriteAll(const std::filesystem::path& folder) {
  Catalog catalog;
  AddMusic(catalog);  // The slowest first, to keep all threads busy to the end.
  AddEffects(catalog);

  std::atomic<size_t> next = 0;
  std::atomic<bool> succeeded = true;
  // hardware_concurrency may return 0 when the number is unknown.
  std::vector<std::thread> threads(std::max(1u, std::thread::hardware_concurrency()));
  for (std::thread& thread : threads) {
    thread = std::thread([&] {
      // The atomic counter gives an index to one thread only. The catalog is complete by now and
      // is only read.
      for (size_t i = next++; i < catalog.size(); i = next++) {
        // A failure is remembered, but the other sounds are still made.
        if (!Write(catalog[i], folder)) succeeded = false;
      }
    });
  }
  // The threads use the locals above by reference, so they must end before this function does.
  for (std::thread& thread : threads) thread.join();
  return succeeded;
}

}  // namespace
}  // namespace lodestone::sounds

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_sounds FOLDER\n";
    return 2;
  }
  // The folder must already exist, as nothing here creates it. Exit code 1 means a sound could not
  // be written, 2 a wrong call.
  return lodestone::sounds::WriteAll(argv[1]) ? 0 : 1;
}
