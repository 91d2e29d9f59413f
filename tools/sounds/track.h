#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lodestone::sounds {

inline constexpr int kSampleRate = 22050;

/// The pitch of a MIDI note: 69 is 440 Hz.
float Hz(float note);

/// A frequency that glides evenly, to the ear, over the length of a note.
struct Glide {
  Glide(double steady) : Glide(steady, steady) {}
  Glide(double start, double end) : from(start), to(end) {}
  double from, to;
};

/// When a note sounds and how loud. It rises over `attack` and then dies away until `length`, or,
/// given a `release`, holds and fades over just that long.
struct Envelope {
  double at = 0;
  double length = 1;
  double gain = 1;
  double attack = 0.004;
  double release = 0;
};

enum class Timbre { kPure, kWarm, kHollow, kBuzzing };
/// What a struck thing is made of, which decides its overtones.
enum class Body { kCrystal, kBell, kStone, kString };

struct Vibrato {
  double hz = 0;
  double depth = 0;  ///< A share of the frequency.
};

/// One channel of sound, built up in layers. In a loop, whatever runs past the end comes round to
/// the beginning, so that there is no seam.
class Track {
 public:
  Track(double seconds, bool loops, uint32_t seed);

  Track& Tone(Envelope envelope, Glide pitch, Timbre timbre = Timbre::kPure, Vibrato vibrato = {});
  /// A band of noise; a higher `resonance` makes it narrower.
  Track& Noise(Envelope envelope, Glide centre, double resonance = 1);
  Track& Strike(Envelope envelope, double hz, Body body);
  /// Strikes MIDI notes one after another, `gap` seconds apart.
  Track& Arpeggio(Envelope first, double gap, std::initializer_list<int> notes,
                  Body body = Body::kCrystal);
  /// Scatters `count` strikes like `each` over `seconds`, thinning out, at pitches within `range`.
  Track& Debris(Envelope each, double seconds, int count, Glide range, Body body);
  /// Scatters short rising tones over `seconds`.
  Track& Bubbles(Envelope each, double seconds, int count, Glide range);

  // For loops: steady from end to end.
  Track& Drone(double hz, double gain, Timbre timbre = Timbre::kPure);
  Track& Wash(double centre, double gain, double resonance = 1);

  // These work on the layers so far.
  Track& Tremolo(double hz, double depth);
  Track& Reverb(double decay, double wet);

  /// Removes any offset and, unless this loops, brings the end down to silence.
  void Finish();
  /// From the track's own repeatable sequence.
  double Random(double low, double high);

  double seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }
  std::span<const float> samples() const { return samples_; }

 private:
  /// Adds `next()`, sample by sample, under the envelope.
  void Add(const Envelope& envelope, auto next);
  /// Runs a filter over `signal`; for a loop, after one lap to settle it.
  void Filter(std::vector<float>& signal, auto filter) const;
  /// The nearest frequency that fits a whole number of cycles into the track.
  double Fitted(double hz) const;

  std::vector<float> samples_;
  bool loops_;
  uint32_t random_;
};

}  // namespace lodestone::sounds
