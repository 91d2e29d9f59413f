/*
 * Synthesises one channel of sound by summing layers into a single sample buffer. Notes go through
 * Add, which places, shapes and wraps them; struck and scattered sounds are built out of Tone
 * calls, while steady layers are written across the whole buffer. Tremolo, Reverb and Finish
 * rewrite what the buffer already holds, so the order of calls decides which layers they affect,
 * and Finish belongs last. The random layers and Reverb draw on one shared sequence, so adding or
 * moving such a call changes the numbers that later ones get.
 */
#include "track.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace lodestone::sounds {
namespace {

constexpr double kTau = 2 * std::numbers::pi;
// At 9922.5 Hz this stays below half the sample rate, where overtones would fold back and the
// tangent in Band::Tune would blow up.
constexpr double kHighestHz = kSampleRate * 0.45;
constexpr size_t kTableSize = 4096;
/// A dying note is down to e^-this when it ends.
constexpr double kDecayExponent = 5.5;
constexpr double kShortestRelease = 0.01;

using Wavetable = std::array<float, kTableSize + 1>;

size_t Frames(double seconds) { return static_cast<size_t>(std::lround(seconds * kSampleRate)); }

double Ease(double t) { return t >= 1 ? 1 : t * t * (3 - 2 * t); }

Wavetable FromHarmonics(std::initializer_list<double> gains) {
  Wavetable table{};
  int harmonic = 0;
  for (const double gain : gains) {
    ++harmonic;
    for (size_t i = 0; i < table.size(); ++i) {
      table[i] += static_cast<float>(gain * std::sin(kTau * harmonic * i / kTableSize));
    }
  }
  return table;
}

class Oscillator {
 public:
  explicit Oscillator(Timbre timbre) : table_(TableOf(timbre)) {}

  // Reads before advancing, so a voice starts at phase zero. One subtraction is enough to wrap the
  // phase only while `hz` is below the sample rate.
  double Next(double hz) {
    const double place = phase_ * kTableSize;
    const auto index = static_cast<size_t>(place);
    phase_ += hz / kSampleRate;
    if (phase_ >= 1) phase_ -= 1;
    return table_[index] + (table_[index + 1] - table_[index]) * (place - index);
  }

 private:
  static const Wavetable& TableOf(Timbre timbre) {
    // Built once, on first use, and indexed by the enumerator, so the order must match Timbre.
    static const std::array kTables = {
        FromHarmonics({1}), FromHarmonics({0.8, 0.32, 0.14, 0.05, 0.02}),
        FromHarmonics({0.85, 0.04, 0.25, 0.02, 0.08}),
        FromHarmonics({0.55, 0.35, 0.28, 0.2, 0.15, 0.11, 0.08, 0.05, 0.03})};
    return kTables[static_cast<size_t>(timbre)];
  }

  const Wavetable& table_;
  double phase_ = 0;
};

/// A state-variable band-pass and a low-pass after it, which takes off the hiss. White noise comes
/// out about equally loud whatever the band.
class Band {
 public:
  // Changes the coefficients but not the running state, so a sounding band can be retuned without
  // a break.
  void Tune(double centre, double resonance) {
    centre = std::min(centre, kHighestHz);
    slope_ = std::tan(kTau / 2 * centre / kSampleRate);
    damping_ = 1 / resonance;
    // A narrower band lets less noise through, so the gain grows as the root of the lost width:
    // 480 Hz at resonance 3 gets about 1.66, 160 Hz at resonance 1 about 4.98.
    makeUp_ = 0.6 * std::sqrt(damping_ * kSampleRate / (2 * centre));
    smoothing_ = 1 - std::exp(-kTau * 2 * centre / kSampleRate);
  }
  double Next(double in) {
    const double band = (band_ + slope_ * (in - low_)) / (1 + slope_ * (slope_ + damping_));
    low_ += 2 * slope_ * band;
    band_ = 2 * band - band_;
    return out_ += smoothing_ * (band * makeUp_ - out_);
  }

 private:
  double slope_ = 0, damping_ = 0, makeUp_ = 0, smoothing_ = 0;
  double band_ = 0, low_ = 0, out_ = 0;
};

class Delay {
 public:
  explicit Delay(double seconds) : line_(Frames(seconds)) {}
  double seconds() const { return static_cast<double>(line_.size()) / kSampleRate; }
  // The oldest sample, which the next Push overwrites; read it first to get the full delay.
  double out() const { return line_[at_]; }
  void Push(double in) {
    line_[at_] = in;
    if (++at_ == line_.size()) at_ = 0;
  }

 private:
  std::vector<double> line_;
  size_t at_ = 0;
};

struct Partial {
  double ratio, gain, life;
};

std::span<const Partial> PartialsOf(Body body) {
  // Rows follow the order of Body. Ratios must ascend within a row, because Strike stops at the
  // first one that is too high.
  static constexpr Partial kBodies[][5] = {
      {{1, 1, 1}, {1.003, 0.3, 0.9}, {2, 0.22, 0.6}, {3.01, 0.1, 0.35}, {5.4, 0.05, 0.15}},
      {{0.5, 0.4, 1}, {1, 1, 0.9}, {2.004, 0.5, 0.6}, {2.76, 0.3, 0.35}, {4.07, 0.16, 0.2}},
      {{1, 1, 1}, {1.58, 0.7, 0.7}, {2.31, 0.55, 0.5}, {3.47, 0.4, 0.35}, {5.13, 0.3, 0.25}},
      {{1, 1, 1}, {2, 0.42, 0.7}, {3, 0.2, 0.45}, {4, 0.08, 0.3}, {5, 0.04, 0.2}}};
  return kBodies[static_cast<size_t>(body)];
}

/// What multiplies the frequency at each sample.
double StepOf(Glide glide, const Envelope& envelope) {
  // Equal ratios per sample make the glide even in pitch. From 95 to 42 Hz over 0.7 s is 15435
  // steps of about 0.999947; a steady pitch gives exactly 1.
  return std::pow(glide.to / glide.from, 1.0 / static_cast<double>(Frames(envelope.length)));
}

}  // namespace

float Hz(float note) { return 440 * std::exp2((note - 69) / 12); }

Track::Track(double seconds, bool loops, uint32_t seed)
    : samples_(Frames(seconds)), loops_(loops), random_(seed | 1) {}

double Track::Random(double low, double high) {
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  return low + (high - low) * (random_ / static_cast<double>(UINT32_MAX));
}

void Track::Add(const Envelope& envelope, auto next) {
  const size_t count = Frames(envelope.length);
  const double attack = envelope.attack * kSampleRate;
  const double release = std::max(envelope.release, kShortestRelease) * kSampleRate;
  // With a release the level holds and only the closing Ease fades it. Without one it shrinks on
  // every sample after the attack, and the shortest release still takes the small remainder to
  // zero without a click. The attack must be above zero, since it is a divisor below.
  const double decay = envelope.release > 0 ? 1 : std::exp(-kDecayExponent / (count - attack));
  double level = envelope.gain;
  for (size_t i = 0, place = Frames(envelope.at); i < count; ++i, ++place) {
    // In a 16 s loop, a 6 s gust starting at 14 s carries on from the beginning until 4 s. Without
    // looping, the rest of the note is dropped.
    if (place >= samples_.size()) {
      if (!loops_) return;
      place %= samples_.size();
    }
    if (i > attack) level *= decay;
    samples_[place] += next() * level * Ease(i / attack) * Ease((count - i) / release);
  }
}

void Track::Filter(std::vector<float>& signal, auto filter) const {
  if (loops_) {
    // The output of this lap is thrown away. It leaves the filter's state as it is at the end of
    // the loop, so that the first sample follows on from the last; that state must be captured by
    // reference to survive into the second lap.
    for (const float sample : signal) filter(sample);
  }
  for (float& sample : signal) sample = static_cast<float>(filter(sample));
}

double Track::Fitted(double hz) const {
  // At least one cycle is kept: 0.06 Hz over 16 s is 0.96 cycles, which becomes one, or 0.0625 Hz.
  return std::max(1.0, std::round(hz * seconds())) / seconds();
}

Track& Track::Tone(Envelope envelope, Glide pitch, Timbre timbre, Vibrato vibrato) {
  Oscillator voice(timbre), wobble(Timbre::kPure);
  const double step = StepOf(pitch, envelope);
  double hz = pitch.from;
  Add(envelope, [&] {
    hz *= step;
    // The vibrato bends only the pitch that is played, not `hz`, so it never builds up in the
    // glide.
    return voice.Next(vibrato.depth > 0 ? hz * (1 + vibrato.depth * wobble.Next(vibrato.hz)) : hz);
  });
  return *this;
}

Track& Track::Noise(Envelope envelope, Glide centre, double resonance) {
  constexpr int kRetuneInterval = 16;
  Band band;
  const double step = StepOf(centre, envelope);
  double hz = centre.from;
  int count = 0;
  Add(envelope, [&] {
    hz *= step;
    // Tuning is costly, so it is done every 16 samples, about 0.7 ms. The count starts at zero so
    // that the band is tuned before its first output.
    if (count++ % kRetuneInterval == 0) band.Tune(hz, resonance);
    return band.Next(Random(-1, 1));
  });
  return *this;
}

Track& Track::Strike(Envelope envelope, double hz, Body body) {
  for (const Partial& partial : PartialsOf(body)) {
    if (hz * partial.ratio > kHighestHz) break;
    // Each overtone dies at its own pace: in a 4 s crystal strike with an attack of 0.01 s, the
    // one with a life of 0.35 lasts 1.41 s. The release is not passed on, so a strike always
    // decays.
    Tone({envelope.at, envelope.attack + envelope.length * partial.life,
          envelope.gain * partial.gain, envelope.attack},
         hz * partial.ratio);
  }
  return *this;
}

Track& Track::Arpeggio(Envelope first, double gap, std::initializer_list<int> notes, Body body) {
  for (const int note : notes) {
    Strike(first, Hz(note), body);
    first.at += gap;
  }
  return *this;
}

Track& Track::Debris(Envelope each, double seconds, int count, Glide range, Body body) {
  for (int i = 0; i < count; ++i) {
    const double late = Random(0, 1);
    Envelope piece = each;
    // Squaring crowds the strikes towards the start: a `late` of 0.5 lands a quarter of the way
    // through, with its gain scaled by 0.6.
    piece.at += late * late * seconds;
    piece.gain *= Random(0.4, 1) * (1 - 0.8 * late);
    Strike(piece, Random(range.from, range.to), body);
  }
  return *this;
}

Track& Track::Bubbles(Envelope each, double seconds, int count, Glide range) {
  for (int i = 0; i < count; ++i) {
    Envelope bubble = each;
    bubble.at += Random(0, seconds);
    bubble.gain *= Random(0.3, 1);
    const double hz = Random(range.from, range.to);
    Tone(bubble, {hz, hz * 1.9});
  }
  return *this;
}

Track& Track::Drone(double hz, double gain, Timbre timbre) {
  Oscillator voice(timbre);
  // A fractional cycle left over at the end would click where the loop closes.
  hz = Fitted(hz);
  for (float& sample : samples_) sample += gain * voice.Next(hz);
  return *this;
}

Track& Track::Wash(double centre, double gain, double resonance) {
  // Filtered in a buffer of its own, so that the layers already in the track are left alone.
  std::vector<float> noise(samples_.size());
  for (float& sample : noise) sample = Random(-1, 1);
  Band band;
  band.Tune(centre, resonance);
  Filter(noise, [&](double in) { return band.Next(in); });
  for (size_t i = 0; i < noise.size(); ++i) samples_[i] += gain * noise[i];
  return *this;
}

Track& Track::Tremolo(double hz, double depth) {
  Oscillator swell(Timbre::kPure);
  hz = Fitted(hz);
  // The factor swings between `1 - depth` and 1, so this never makes the track louder; a depth of
  // 0.8 starts at 0.6.
  for (float& sample : samples_) sample *= 1 - depth * (0.5 - 0.5 * swell.Next(hz));
  return *this;
}

Track& Track::Reverb(double decay, double wet) {
  constexpr double kDiffusion = 0.6;
  constexpr double kBrightness = 0.55;
  constexpr double kSilence = 1e-3;
  constexpr double kFloor = 1e-20;  // Keeps a dying tail away from slow, denormal numbers.

  // Echoes of unrelated lengths, each a little duller on every round, smeared by all-pass filters.
  struct Echo {
    Delay delay;
    double feedback;
    double dulled = 0;
  };
  std::vector<Echo> echoes;
  for (const double seconds : {0.041, 0.049, 0.057, 0.067, 0.079, 0.091}) {
    const Delay delay(seconds * Random(0.94, 1.06));
    // Sets the loss per round so that an echo falls to a thousandth after `decay` seconds: a 0.05
    // s delay with a decay of 4 s keeps about 0.917 each time. The delay's own rounded length is
    // used.
    echoes.push_back({delay, std::pow(kSilence, delay.seconds() / decay)});
  }
  Delay diffusers[] = {Delay(0.0127), Delay(0.0071), Delay(0.0029)};

  Filter(samples_, [&](double dry) {
    double tail = 0;
    for (Echo& echo : echoes) {
      tail += echo.delay.out() / static_cast<double>(echoes.size());
      echo.dulled += kBrightness * (echo.delay.out() - echo.dulled);
      echo.delay.Push(dry + kFloor + echo.dulled * echo.feedback);
    }
    for (Delay& diffuser : diffusers) {
      // Feeding back and subtracting the same share spreads the echoes in time while leaving the
      // balance of frequencies even.
      const double fed = tail + kDiffusion * diffuser.out();
      tail = diffuser.out() - kDiffusion * fed;
      diffuser.Push(fed);
    }
    return dry + wet * tail;
  });
  return *this;
}

void Track::Finish() {
  constexpr double kLowestHz = 20;
  constexpr double kFadingShare = 0.15;
  double offset = 0;
  Filter(samples_, [&](double in) {
    // `offset` follows only what moves slower than about 20 Hz, so subtracting it removes a
    // standing shift and leaves audible pitches nearly untouched.
    offset += kTau * kLowestHz / kSampleRate * (in - offset);
    return in - offset;
  });
  if (loops_) return;
  const size_t last = samples_.size() - 1;
  // Ease stays at 1 until the last 15% of the track, then falls to exactly zero on the last
  // sample; a 2 s sound starts fading at 1.7 s.
  for (size_t i = 0; i <= last; ++i) samples_[i] *= Ease((last - i) / (last * kFadingShare));
}

}  // namespace lodestone::sounds
