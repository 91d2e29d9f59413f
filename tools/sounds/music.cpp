// The music is written in the modes of D major, like the pitched effects, so that the two agree.

#include <array>
#include <string_view>

#include "catalog.h"

namespace lodestone::sounds {
namespace {

constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;
constexpr int kOctave = 7;  // In steps of the scale.
constexpr int kLowestPadStep = 2;
constexpr float kMusicPeak = 0.42f;

/// Eight bars that go round. Notes are digits, counting steps of the scale; "." is a rest.
struct Piece {
  const char* name;
  int tonic;  ///< Steps above D3.
  double barSeconds;
  std::string_view chords;  ///< Each bar's root, from the tonic.
  std::string_view melody;  ///< A note to a beat, from the tonic, with a space after each bar.
  std::string_view figure;  ///< Plucked in every bar, from the chord's root.
  Body lead;
  std::string_view drum = "";  ///< Beaten in every bar; digits give the force.
};

constexpr Piece kPieces[] = {
    {"music_menu", -2, 5.5, "05260536", "4... 7.5. 4..2 3... 4.7. 9.7. 5.3. 1...", "0.4.7...",
     Body::kCrystal},
    {"music_act1", 0, 6, "03530314", ".4.. 5.7. ..5. 3... .4.2 3.5. ..3. 4...", "0..4..7.",
     Body::kCrystal},
    {"music_act2", 1, 5, "03060326", "0.24 5... 4.2. 1... 0.47 5.3. 4.2. 1...", "04740.4.",
     Body::kBell},
    {"music_act3", -4, 6, "01050145", "7.6. 5..3 4... ..2. 4.67 8... 6.4. 5...", "047.94..",
     Body::kCrystal},
    {"music_act4", -2, 4.5, "00530054", "0... ..21 2... 3... 4... ..32 0.2. 1...", "0.0.4.0.",
     Body::kBell, "9..4..3."},
    {"music_act5", -3, 4.5, "06300634", "4.7. 8.6. 7.53 4... 4.79 8.6. 5.7. 8.4.", "04794740",
     Body::kBell, "8...5..3"},
    {"music_credits", 0, 4.5, "04530344", "4.24 6.4. 7.57 5..3 4.79 7.5. 6.8. 4...", "0474947.",
     Body::kCrystal},
};

double StepHz(int stepsAboveD3) {
  constexpr std::array kMajorScale = {0, 2, 4, 5, 7, 9, 11};
  constexpr int kD1 = 26;
  const int steps = stepsAboveD3 + 2 * kOctave;
  return Hz(kD1 + 12 * (steps / kOctave) + kMajorScale[steps % kOctave]);
}

/// Calls `play(time, digit)` for the notes of a pattern that fills one bar.
void ForEachNote(std::string_view pattern, double start, double barSeconds, auto play) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '.') play(start + barSeconds * i / pattern.size(), pattern[i] - '0');
  }
}

void PlayBar(Track& track, const Piece& piece, int bar, int channel) {
  const double length = piece.barSeconds;
  const double start = bar * length;
  // The chord is voiced within one octave whatever its root, so that the pad moves little.
  const int root = (piece.tonic + piece.chords[bar] - '0' + kOctave) % kOctave;
  const double detune = channel == 0 ? 0.9985 : 1.0015;
  for (const int step : {0, 2, 4}) {
    const Envelope swell{start, length * 1.3, 0.16, length * 0.3, length * 0.4};
    track.Tone(swell,
               StepHz((root + step + kOctave - kLowestPadStep) % kOctave + kLowestPadStep) * detune,
               Timbre::kWarm);
  }
  track.Tone({start, length * 1.1, 0.26, length * 0.1, length * 0.4}, StepHz(root - kOctave),
             Timbre::kWarm);

  ForEachNote(piece.figure, start, length, [&](double at, int step) {
    const bool thisSide = (step > 3) == (channel == 1);
    track.Strike({at, 2.2, thisSide ? 0.24 : 0.13, 0.008}, StepHz(root + step), Body::kString);
  });
  ForEachNote(piece.melody.substr(bar * (kBeatsPerBar + 1), kBeatsPerBar), start, length,
              [&](double at, int step) {
                track.Strike({at, 4, 0.3, 0.01}, StepHz(piece.tonic + kOctave + step), piece.lead);
              });
  ForEachNote(piece.drum, start, length, [&](double at, int force) {
    track.Tone({at, 0.7, force * 0.06, 0.008}, {95, 42}, Timbre::kWarm);
  });
}

/// Overlapping gusts around `hz`, all through the track.
void Gusts(Track& track, double hz, double gain, double resonance) {
  constexpr double kInterval = 2;
  for (double at = 0; at < track.seconds(); at += kInterval) {
    const double force = gain * track.Random(0.3, 1);
    const Glide pitch{hz * track.Random(0.6, 1.5), hz * track.Random(0.6, 1.5)};
    track.Noise({at, 3 * kInterval, force, 1.5 * kInterval, 1.5 * kInterval}, pitch, resonance);
  }
}

void AddAmbiences(Catalog& catalog) {
  constexpr double kSeconds = 16;
  const auto add = [&](const char* name, float peak, Recipe::Compose compose) {
    catalog.push_back({name, Recipe::Kind::kBed, kSeconds, peak, std::move(compose)});
  };
  add("ambience_wind", 0.22f, [](Track& t, int) {
    Gusts(t, 480, 1, 3);
    t.Wash(160, 0.4);
  });
  add("ambience_cave", 0.22f, [](Track& t, int) {
    Gusts(t, 130, 0.35, 4);
    t.Bubbles({0, 0.09, 0.8}, kSeconds, 7, {700, 1500}).Reverb(3.5, 1.4);
  });
  add("ambience_water", 0.22f, [](Track& t, int) {
    Gusts(t, 800, 0.45, 0.8);
    t.Wash(260, 0.2).Bubbles({0, 0.07, 0.4}, kSeconds, 150, {350, 1200}).Reverb(1.2, 0.4);
  });
  add("ambience_temple", 0.18f, [](Track& t, int channel) {
    t.Drone(Hz(57), 0.25).Tremolo(0.125, 0.8).Drone(Hz(50) + 0.2 * channel, 0.3, Timbre::kWarm);
    t.Tremolo(0.06, 0.5).Drone(Hz(38), 0.3, Timbre::kWarm);
    Gusts(t, Hz(74), 0.16, 14);
  });
}

}  // namespace

void AddMusic(Catalog& catalog) {
  for (const Piece& piece : kPieces) {
    catalog.push_back({piece.name, Recipe::Kind::kBed, piece.barSeconds * kBars, kMusicPeak,
                       [&piece](Track& track, int channel) {
                         for (int bar = 0; bar < kBars; ++bar) PlayBar(track, piece, bar, channel);
                         track.Reverb(4, 0.9);
                       }});
  }
  AddAmbiences(catalog);
}

}  // namespace lodestone::sounds
