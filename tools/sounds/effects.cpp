// Each effect: its name, length in seconds, peak level and layers. An envelope reads
// {at, length, gain, attack, release}. Whatever is magical rings in D major pentatonic; whatever is
// stone thuds and grinds; danger buzzes.

#include "catalog.h"

namespace lodestone::sounds {
namespace {

using enum Body;
using enum Timbre;

// Appends recipes to the catalog and composes nothing itself: the functions are stored and run
// later, on other threads. Gains within a recipe only balance its layers, because the finished
// sound is scaled to `peak`.
class Effects {
 public:
  explicit Effects(Catalog& catalog) : catalog_(catalog) {}

  /// A name that ends in "_loop" makes a loop.
  void Add(std::string name, double seconds, float peak, std::function<void(Track&)> compose) {
    // The suffix alone decides this, and rendering tells the track whether it is a loop by the
    // kind. Renaming an effect can therefore change how it is made.
    const auto kind = name.ends_with("_loop") ? Recipe::Kind::kLoop : Recipe::Kind::kOnce;
    // The take is dropped because a plain effect has one channel and variant 0, so it would be 0
    // anyway.
    catalog_.push_back(
        {std::move(name), kind, seconds, peak, [compose](Track& track, int) { compose(track); }});
  }

  /// NAME_1 to NAME_`count`. `compose` gets a factor for its pitches, a whole tone up for each.
  void AddVariants(const std::string& name, int count, double seconds, float peak,
                   std::function<void(Track&, double)> compose) {
    // Names count from 1 but variants from 0, so NAME_1 keeps the pitches as written.
    for (int variant = 0; variant < count; ++variant) {
      // The stored variant comes back as `take` when the recipe is rendered. Takes 0, 1 and 2 give
      // factors of 1, about 1.12 and about 1.26. The random seed comes from the name, so variants
      // differ in that too.
      catalog_.push_back(
          {name + "_" + std::to_string(variant + 1), Recipe::Kind::kOnce, seconds, peak,
           [compose](Track& track, int take) { compose(track, Hz(2 * take) / Hz(0)); }, variant});
    }
  }

 private:
  // Held by reference, so the catalog must outlive this object.
  Catalog& catalog_;
};

/// Something heavy comes down.
Track& Thud(Track& t, double at, double hz, double length) {
  // At 80 Hz the tone falls from 120 to 48, the stone rings at 208 and the noise falls from 960 to
  // 320. The upper two layers end after 0.4 and 0.3 of the length, which leaves the low tone to
  // sound alone.
  return t.Tone({at, length, 1}, {hz * 1.5, hz * 0.6}, kWarm)
      .Strike({at, length * 0.4, 0.35, 0.002}, hz * 2.6, kStone)
      .Noise({at, length * 0.3, 0.6, 0.002}, {hz * 12, hz * 4});
}

/// Stone slides over stone.
Track& Grind(Track& t, Envelope envelope, Glide hz) {
  t.Noise(envelope, hz, 2);
  // The envelope is this function's own copy. It is lowered only after the main layer is added, so
  // a gain of 0.7 gives 0.7 below and 0.28 for the grit five times higher.
  envelope.gain *= 0.4;
  return t.Noise(envelope, {hz.from * 5, hz.to * 5}, 1.5).Tremolo(23, 0.45);
}

// The two layers judder at rates of 2.7 to 1, so their pulses seldom fall together. With 150 and
// 7, the washes lie at 750 and 150 Hz and pulse at 18.9 and 7.
void GrindLoop(Track& t, double hz, double judder) {
  t.Wash(hz * 5, 0.4, 1.5).Tremolo(judder * 2.7, 0.6).Wash(hz, 1, 2).Tremolo(judder, 0.35);
}

/// A chord that slides by `bend`, for a power that wakes or sleeps.
Track& Swell(Track& t, Envelope envelope, double hz, double bend) {
  // Root, fifth and a slightly sharp octave. The gain shrinks at each step: 1, 0.55, then about
  // 0.3 of the envelope's.
  for (const double ratio : {1.0, 1.5, 2.005}) {
    // A bend of 1 holds the pitch, 2 ends an octave higher and 0.5 an octave lower.
    t.Tone(envelope, {hz * ratio, hz * ratio * bend}, kWarm);
    envelope.gain *= 0.55;
  }
  return t;
}

/// A chord that beats slowly against itself.
Track& Hum(Track& t, double hz, double beat) {
  // Two tones `beat` Hz apart swell and fade `beat` times a second, so a beat of 3 gives three
  // swells.
  return t.Drone(hz, 1, kWarm).Drone(hz + beat, 0.4).Drone(hz * 1.5, 0.4).Drone(hz * 2 + beat, 0.2);
}

// Notes are counted in semitones, so 12 apart is an octave. An arpeggio has to fit the length: in
// menu_open the third note starts at 0.12 and lasts 0.7, which ends at 0.82 of 0.9 seconds.
void AddInterface(Effects& e) {
  e.Add("menu_open", 0.9, 0.4, [](Track& t) { t.Arpeggio({0, 0.7}, 0.06, {69, 74, 81}); });
  e.Add("menu_close", 0.8, 0.35, [](Track& t) { t.Arpeggio({0, 0.6}, 0.06, {78, 74, 69}); });
  e.Add("menu_click", 0.3, 0.35, [](Track& t) { t.Arpeggio({0, 0.25}, 0.035, {74, 81}); });
  e.Add("menu_hover", 0.12, 0.16, [](Track& t) { t.Strike({0, 0.1}, Hz(81), kString); });
  e.Add("menu_back", 0.3, 0.3, [](Track& t) { t.Arpeggio({0, 0.22}, 0.05, {74, 69}, kString); });
  e.Add("ui_message", 1, 0.28, [](Track& t) { t.Arpeggio({0, 0.8, 1, 0.02}, 0.13, {76, 81}); });
  e.Add("checkpoint", 1.8, 0.3, [](Track& t) {
    t.Arpeggio({0, 1.3, 1, 0.05}, 0.16, {62, 69, 76}).Reverb(1.5, 0.7);
  });
  e.Add("puzzle_solved", 2.6, 0.5, [](Track& t) {
    t.Arpeggio({0, 1.6}, 0.13, {62, 69, 74, 78, 81, 86});
    // With a bend of 1 the chord stays in place under the notes. It ends at 2.4 of 2.6 seconds.
    Swell(t, {0.2, 2.2, 0.6, 0.5}, Hz(50), 1).Reverb(2, 0.7);
  });
  // 56 is not a note of the pentatonic scale that the other sounds here keep to, and the fall to
  // 50 is half an octave.
  e.Add("puzzle_failed", 1.3, 0.4, [](Track& t) { t.Arpeggio({0, 1}, 0.22, {56, 50}, kString); });
}

void AddPlayer(Effects& e) {
  e.Add("jetpack_start", 0.5, 0.4, [](Track& t) {
    t.Noise({0, 0.5, 1, 0.04}, {250, 1300}).Tone({0, 0.3, 0.5, 0.01}, {70, 130}, kWarm);
  });
  // The tremolo makes 28 × 2 = 56 whole turns in the loop, so its pulse meets itself at the seam.
  // Check this product when changing the rate or length of a loop.
  e.Add("jetpack_loop", 2, 0.3, [](Track& t) {
    t.Wash(180, 0.9).Drone(Hz(45), 0.2, kWarm).Tremolo(28, 0.25).Wash(900, 0.45, 0.8);
  });
  e.Add("jetpack_stop", 0.45, 0.28, [](Track& t) { t.Noise({0, 0.45, 1, 0.02}, {800, 150}); });
  e.Add("jetpack_hiss", 0.5, 0.35, [](Track& t) {
    Thud(t, 0, 80, 0.2).Noise({0.03, 0.45, 0.4, 0.04}, {3200, 1800});
  });
  e.Add("jetpack_empty", 0.7, 0.38, [](Track& t) {
    t.Noise({0, 0.7, 1, 0.01, 0.5}, {600, 150}).Tone({0, 0.6, 0.5, 0.01, 0.4}, {330, 110}, kHollow);
    // Depth 1 is the greatest in these recipes, so the sound sputters 11 times a second.
    t.Tremolo(11, 1);
  });
  for (const auto& [name, hz] : {std::pair{"footstep_left", 78}, {"footstep_right", 84}}) {
    // The lambda runs long after this loop has ended, so it takes its own copy of `hz`. The left
    // foot's variants end near 78, 88 and 98 Hz, the right foot's near 84, 94 and 106.
    e.AddVariants(name, 3, 0.22, 0.2, [hz = hz](Track& t, double k) {
      t.Tone({0, 0.1, 0.6}, {hz * k * 1.4, hz * k}).Noise({0, 0.09}, {700 * k, 300});
      t.Noise({0.04, 0.15, 0.25, 0.015}, 1900 * k);
    });
  }
  e.Add("falling_loop", 3, 0.2, [](Track& t) { t.Wash(650, 1, 2).Tremolo(1, 0.4).Wash(220, 1); });
  e.Add("player_dead", 2, 0.6, [](Track& t) {
    // The inner call runs first and returns the same track, so the thud and the chord become
    // layers of one sound. The chord sinks by an octave.
    Swell(Thud(t, 0, 60, 0.8), {0, 1.8, 0.6, 0.03}, Hz(50), 0.5).Reverb(1.6, 0.6);
  });

  e.Add("scan_start", 0.35, 0.28, [](Track& t) {
    // Rises an octave to 81, the higher of the two notes that scan_loop holds.
    t.Tone({0, 0.33, 1, 0.03, 0.2}, {Hz(69), Hz(81)}, kHollow, {30, 0.02});
  });
  e.Add("scan_loop", 1.5, 0.14, [](Track& t) {
    t.Drone(Hz(81), 0.6).Wash(Hz(93), 0.3, 12).Tremolo(12, 0.7).Drone(Hz(69), 0.5, kHollow);
  });
  e.Add("scan_stop", 0.3, 0.22, [](Track& t) {
    t.Tone({0, 0.28, 1, 0.01, 0.22}, {Hz(78), Hz(64)}, kHollow, {30, 0.02});
  });
  e.Add("scan_complete", 1.5, 0.42, [](Track& t) {
    t.Arpeggio({0, 1}, 0.08, {81, 83, 88, 93}).Reverb(1.3, 0.6);
  });

  // Start, loop and stop join in pitch: 45 raised by half its frequency is almost exactly 52,
  // where the loop hums and from where the stop falls. Change the three together.
  e.Add("tk_start", 0.6, 0.38, [](Track& t) { Swell(t, {0, 0.6, 1, 0.1, 0.4}, Hz(45), 1.5); });
  e.Add("tk_loop", 2, 0.2, [](Track& t) { Hum(t, Hz(52), 3).Wash(Hz(76), 0.2, 8); });
  e.Add("tk_stop", 0.5, 0.32, [](Track& t) { Swell(t, {0, 0.5, 1, 0.02, 0.4}, Hz(52), 0.6); });
}

void AddArtifact(Effects& e) {
  e.AddVariants("artifact_throw", 3, 0.6, 0.42, [](Track& t, double k) {
    // The variants differ in where the rush starts, at about 1700, 1908 and 2142 Hz, but all sink
    // to 400.
    t.Noise({0, 0.55, 1, 0.07}, {1700 * k, 400}, 2.5)
        .Strike({0, 0.55, 0.2, 0.03}, Hz(74) * k, kCrystal);
  });
  e.AddVariants("artifact_recall", 3, 0.6, 0.35, [](Track& t, double k) {
    // The reverse of a throw: the noise climbs, and half of its length is attack, so it swells as
    // it nears.
    t.Noise({0, 0.6, 0.7, 0.3, 0.25}, {350, 1900 * k}, 4);
    t.Tone({0, 0.6, 0.3, 0.2, 0.3}, {Hz(62) * k, Hz(74) * k}, kWarm);
  });
  e.AddVariants("artifact_catch", 3, 0.6, 0.4, [](Track& t, double k) {
    // The crystal rings 5 milliseconds after the low knock.
    t.Tone({0, 0.1}, {220, 110}).Strike({0.005, 0.55, 0.55}, Hz(74) * k, kCrystal);
  });
  e.Add("artifact_hit", 0.35, 0.33, [](Track& t) {
    t.Strike({0, 0.1, 1, 0.001}, 420, kStone).Strike({0, 0.33, 0.5, 0.001}, Hz(86), kCrystal);
  });
  e.Add("artifact_roll_loop", 1.5, 0.22,
        [](Track& t) { t.Wash(330, 1, 3).Wash(Hz(86), 0.3, 20).Tremolo(8, 0.55); });
  e.Add("artifact_ledge", 1.2, 0.5, [](Track& t) {
    Thud(t, 0, 110, 0.3).Arpeggio({0.03, 0.9, 0.45}, 0.06, {57, 62, 69, 74});
  });
  e.Add("artifact_dagger", 0.9, 0.45, [](Track& t) {
    t.Noise({0, 0.3, 1, 0.05}, {1500, 6000}, 5).Strike({0.08, 0.8, 0.6}, Hz(88), kBell);
  });
  e.Add("artifact_block", 1, 0.55, [](Track& t) {
    Thud(t, 0, 75, 0.45).Strike({0, 1, 0.6}, Hz(57), kBell);
  });
  e.Add("artifact_trapped", 1.2, 0.42, [](Track& t) {
    // The tone falls to 62, the note on which the arpeggio begins while the tone still sounds.
    t.Tone({0, 0.3, 0.7, 0.02}, {Hz(81), Hz(62)}).Arpeggio({0.12, 1, 0.7}, 0.02, {62, 69});
  });
  e.AddVariants("artifact_call", 3, 1.2, 0.4, [](Track& t, double k) {
    t.Tone({0, 0.25, 1, 0.04, 0.12}, {Hz(72) * k, Hz(74) * k}, kWarm, {7, 0.008});
    // The second note starts at 0.2, before the first ends at 0.25, so the two run together as one
    // call.
    t.Tone({0.2, 0.6, 1, 0.05}, Hz(81) * k, kWarm, {7, 0.012}).Reverb(1, 0.7);
  });

  // Opening climbs from 71, glass_loop hums on 71 and closing comes back down to it.
  e.Add("glass_open", 1, 0.33, [](Track& t) {
    t.Arpeggio({0, 0.7, 1, 0.04}, 0.05, {71, 78, 83, 90});
  });
  e.Add("glass_loop", 3, 0.12, [](Track& t) { Hum(t, Hz(71), 1).Wash(Hz(95), 0.25, 25); });
  e.Add("glass_close", 0.7, 0.28, [](Track& t) {
    t.Arpeggio({0, 0.5, 1, 0.03}, 0.05, {83, 78, 71});
  });
  e.Add("glass_alert_loop", 1.2, 0.3, [](Track& t) {
    // The second note ends at 0.78 of 1.2 seconds, and the gap that remains sets the calls apart
    // when the loop repeats.
    t.Arpeggio({0, 0.6, 1, 0.03}, 0.18, {83, 83});
  });
  e.Add("glass_lure", 1.8, 0.3, [](Track& t) {
    t.Debris({0, 0.6, 1, 0.02}, 0.8, 8, {Hz(86), Hz(95)}, kCrystal).Reverb(1.4, 0.9);
  });
  e.Add("glass_revealed", 2.2, 0.45, [](Track& t) {
    t.Arpeggio({0, 1.4, 1, 0.02}, 0.09, {59, 66, 71, 78, 83, 86}).Reverb(1.8, 0.8);
  });
  e.Add("hologram_start", 1, 0.33, [](Track& t) {
    // 59 raised by half its frequency arrives at 66, the note of hologram_loop, and the stop
    // begins there too.
    Swell(t, {0, 1, 1, 0.3, 0.5}, Hz(59), 1.5).Tremolo(18, 0.6);
  });
  e.Add("hologram_loop", 2, 0.16, [](Track& t) { Hum(t, Hz(66), 2).Tremolo(18, 0.4); });
  e.Add("hologram_stop", 1.4, 0.42, [](Track& t) {
    Thud(t, 0, 90, 0.4).Arpeggio({0, 1.3, 0.5}, 0.03, {66, 71, 78});
  });
}

void AddWellsAndBatteries(Effects& e) {
  e.Add("well_attract", 0.9, 0.38, [](Track& t) {
    // Attraction slides up an octave while its noise climbs. Repulsion does the opposite: its
    // chord drops to 0.4 of its pitch and its noise falls.
    Swell(t, {0, 0.9, 1, 0.25, 0.5}, Hz(50), 2).Noise({0, 0.8, 0.5, 0.4, 0.3}, {300, 1400}, 5);
  });
  e.Add("well_attract_loop", 2, 0.25, [](Track& t) { Hum(t, Hz(57), 2).Tremolo(5, 0.35); });
  e.Add("well_repel", 0.8, 0.42, [](Track& t) {
    Swell(t, {0, 0.8, 1, 0.02}, Hz(57), 0.4).Noise({0, 0.6, 0.8, 0.02}, {1200, 200}, 3);
  });
  e.Add("well_repel_loop", 2, 0.25,
        [](Track& t) { t.Drone(Hz(42), 1, kBuzzing).Drone(Hz(49), 0.5, kHollow).Tremolo(9, 0.6); });
  // A beat of 0.66 gives about two slow swells in the three seconds.
  e.Add("well_idle_loop", 3, 0.09, [](Track& t) { Hum(t, Hz(50), 0.66); });
  e.Add("orb_stream", 2.8, 0.38, [](Track& t) {
    // Thirteen notes climb in a zigzag. The last starts at 1.44 and ends at 2.24, which leaves the
    // rest of the 2.8 seconds to the reverb.
    t.Arpeggio({0, 0.8, 1, 0.01}, 0.12, {74, 78, 76, 81, 78, 83, 81, 86, 83, 88, 86, 90, 93});
    t.Reverb(1.5, 0.8);
  });
  e.Add("battery_start", 0.8, 0.4, [](Track& t) {
    // Slides up an octave from 45 to 57, the note on which battery_loop hums.
    Swell(Thud(t, 0, 120, 0.15), {0, 0.8, 0.6, 0.2, 0.4}, Hz(45), 2);
  });
  e.Add("battery_loop", 1.5, 0.24, [](Track& t) {
    // Six notes 0.25 apart fill the 1.5 seconds exactly, so the rhythm runs on across the seam. A
    // note more or less needs another length.
    Hum(t, Hz(57), 4).Arpeggio({0, 0.4, 0.6}, 0.25, {74, 81, 78, 83, 76, 81});
  });
  e.Add("battery_flash", 0.25, 0.33, [](Track& t) { t.Strike({0, 0.24}, Hz(86), kString); });
  e.Add("battery_complete", 2.4, 0.55, [](Track& t) {
    t.Arpeggio({0, 2}, 0.07, {62, 69, 74, 78}, kBell).Reverb(1.8, 0.6);
  });
  e.Add("battery_reject", 0.7, 0.38, [](Track& t) {
    t.Tone({0, 0.2, 1, 0.01, 0.05}, Hz(48), kBuzzing);
    // The second buzz is lower, longer and falling, and ends at 0.67 of 0.7 seconds.
    t.Tone({0.25, 0.42, 1, 0.01, 0.2}, {Hz(44), Hz(42)}, kBuzzing);
  });
}

void AddStatues(Effects& e) {
  e.Add("statue_scan_loop", 2, 0.2,
        [](Track& t) { t.Drone(Hz(51), 1, kBuzzing).Drone(Hz(75), 0.25).Tremolo(2, 0.6); });
  e.Add("statue_charge", 2, 0.42, [](Track& t) {
    // The attack takes 1.2 of the 2 seconds, so the charge grows louder while its pitch climbs to
    // six times the start.
    t.Tone({0, 2, 1, 1.2, 0.2}, {130, 780}, kBuzzing, {14, 0.03});
    t.Tone({0, 2, 0.5, 0.05, 0.3}, {98, 390}, kHollow);
  });
  e.AddVariants("statue_shoot", 2, 0.6, 0.58, [](Track& t, double k) {
    // The factor moves only the start of the shot, and both variants end at 70 Hz.
    t.Tone({0, 0.55}, {1000 * k, 70}, kBuzzing).Noise({0, 0.3, 0.6}, {2600, 400});
  });
  e.Add("statue_explode", 1.9, 0.75, [](Track& t) {
    Thud(t, 0, 55, 1.1).Noise({0, 1.1}, {1500, 120}).Tone({0, 0.9, 0.3}, {600, 60}, kBuzzing);
    // The pieces start at 0.08, under the blast, and are spread over 1.2 seconds.
    t.Debris({0.08, 0.12, 0.4}, 1.2, 22, {200, 900}, kStone).Reverb(1.2, 0.4);
  });
  e.AddVariants("laser_hit", 2, 0.6, 0.52, [](Track& t, double k) {
    Thud(t, 0, 100 * k, 0.25).Noise({0, 0.55, 0.7}, {3800, 1100 * k}).Tremolo(45, 0.5);
  });
  // 211 is 3 Hz above the octave of 104, so the beam throbs three times a second, a whole number
  // in this one-second loop.
  e.Add("laser_beam_loop", 1, 0.18,
        [](Track& t) { t.Drone(104, 1, kBuzzing).Drone(211, 0.4, kBuzzing).Wash(3000, 0.15, 3); });
}

void AddCreatures(Effects& e) {
  e.AddVariants("bird_call", 3, 0.6, 0.33, [](Track& t, double k) {
    t.Tone({0, 0.1, 0.8, 0.02, 0.05}, {1300 * k, 1900 * k}, kWarm);
    t.Tone({0.14, 0.1, 0.9, 0.02, 0.05}, {1400 * k, 2100 * k}, kWarm);
    // The third chirp falls where the first two rise, which closes the call.
    t.Tone({0.3, 0.25, 1, 0.02, 0.18}, {2000 * k, 1350 * k}, kWarm, {32, 0.04});
  });
  e.AddVariants("bird_flap", 3, 0.22, 0.28, [](Track& t, double k) {
    t.Noise({0, 0.21, 1, 0.05}, {900 * k, 220}, 1.2);
  });
  e.AddVariants("bird_death", 2, 0.8, 0.36, [](Track& t, double k) {
    t.Tone({0, 0.75, 1, 0.02, 0.6}, {1700 * k, 600}, kWarm, {19, 0.07});
  });

  e.AddVariants("buffalo_step", 3, 0.3, 0.4, [](Track& t, double k) { Thud(t, 0, 62 * k, 0.28); });
  e.AddVariants("buffalo_grunt", 3, 0.8, 0.42, [](Track& t, double k) {
    t.Tone({0, 0.7, 1, 0.12, 0.4}, {92 * k, 68 * k}, kBuzzing, {21, 0.05});
    t.Noise({0, 0.75, 0.4, 0.15, 0.5}, {480, 300}, 3);
  });
  e.AddVariants("buffalo_shake", 2, 1, 0.33, [](Track& t, double k) {
    // The factor also speeds up the shaking, from 8 to about 9 a second.
    t.Noise({0, 1, 1, 0.2, 0.6}, {650 * k, 380}).Tremolo(8 * k, 0.9);
  });
  e.AddVariants("buffalo_scream", 2, 1.4, 0.55, [](Track& t, double k) {
    t.Tone({0, 0.55, 1, 0.15, 0.2}, {105 * k, 190 * k}, kBuzzing, {24, 0.04});
    // Enters at 0.35, while the first cry still climbs towards 190. It starts close by at 185 and
    // falls, so the two sound like one breath.
    t.Tone({0.35, 1, 1, 0.15, 0.7}, {185 * k, 120 * k}, kBuzzing, {24, 0.05});
    t.Noise({0, 1.3, 0.45, 0.4, 0.8}, {850, 500}, 3);
  });
  e.Add("buffalo_unroll", 3.5, 0.5, [](Track& t) {
    Grind(t, {0, 2.6, 0.6, 0.6, 1}, {110, 190});
    t.Tone({1.6, 1.5, 0.5, 0.5, 0.8}, {70, 104}, kBuzzing, {18, 0.04});
    // The last two thuds come as the grinding ends at 2.6, and the final one is over at 3.2 of 3.5
    // seconds.
    for (const double at : {0.9, 1.5, 2.5, 2.85}) Thud(t, at, 60, 0.35);
  });
  e.Add("buffalo_charge_loop", 1.2, 0.45, [](Track& t) {
    t.Wash(110, 0.3);
    // Two groups of three hooves, the second starting at 0.6, half of the loop, so the gallop
    // keeps its pace over the seam. The spacing is slightly uneven and the pitches are drawn at
    // random.
    for (const double at : {0.0, 0.11, 0.25, 0.6, 0.72, 0.85}) Thud(t, at, t.Random(58, 76), 0.25);
  });

  e.AddVariants("plant_puff", 2, 1, 0.38, [](Track& t, double k) {
    t.Tone({0, 0.12, 0.8}, {140 * k, 330 * k}).Noise({0.02, 0.95, 0.8, 0.06}, {2300 * k, 800}, 0.8);
  });
  e.Add("plant_loop", 2.5, 0.16, [](Track& t) {
    // At 0.8 a second the wash swells exactly twice in 2.5 seconds.
    t.Wash(1400, 0.25).Tremolo(0.8, 0.7).Bubbles({0, 0.1, 1, 0.01}, 2.5, 16, {170, 420});
  });
}

void AddStonework(Effects& e) {
  e.Add("block_hit", 0.5, 0.55, [](Track& t) { Thud(t, 0, 85, 0.45); });
  e.Add("stone_move_start", 0.6, 0.42, [](Track& t) {
    // The grinding rises to 150, the pitch of stone_move_loop, and stone_move_stop starts from 150
    // and sinks back to 90.
    Thud(Grind(t, {0, 0.6, 0.7, 0.15, 0.15}, {90, 150}), 0, 70, 0.2);
  });
  e.Add("stone_move_loop", 2, 0.35, [](Track& t) { GrindLoop(t, 150, 7); });
  e.Add("stone_move_stop", 0.7, 0.48, [](Track& t) {
    Thud(Grind(t, {0, 0.3, 0.6, 0.02, 0.2}, {150, 90}), 0.15, 68, 0.5);
  });
  e.AddVariants("pot_break", 3, 0.9, 0.55, [](Track& t, double k) {
    // A gain above 1 does no harm here, since the whole sound is scaled afterwards.
    t.Strike({0, 0.15, 1, 0.001}, 380 * k, kStone).Noise({0, 0.16, 1.2, 0.001}, 2600);
    t.Debris({0.02, 0.09, 0.6, 0.001}, 0.7, 20, {900 * k, 2700}, kStone);
  });
  e.AddVariants("column_break", 2, 1.8, 0.7, [](Track& t, double k) {
    Thud(t, 0, 52 * k, 0.9).Noise({0, 1.5, 0.7}, {700, 110});
    t.Debris({0.05, 0.16, 0.5, 0.002}, 1.3, 28, {130, 620}, kStone);
  });

  e.Add("plate_in", 0.8, 0.48, [](Track& t) {
    // The plate slides down in pitch and lands at 0.13, before the grinding ends at 0.18.
    // Releasing it slides up, and its crystal rings lower, at 62 instead of 69.
    Thud(Grind(t, {0, 0.18, 0.5, 0.02, 0.06}, {260, 170}), 0.13, 105, 0.22);
    t.Strike({0.14, 0.65, 0.3}, Hz(69), kCrystal);
  });
  e.Add("plate_out", 0.6, 0.38, [](Track& t) {
    Thud(Grind(t, {0, 0.2, 0.5, 0.02, 0.08}, {170, 280}), 0.16, 150, 0.12);
    t.Strike({0.16, 0.42, 0.25}, Hz(62), kCrystal);
  });
  e.Add("gate_open", 1.6, 0.55, [](Track& t) {
    Thud(Grind(t, {0.05, 1.5, 0.7, 0.25, 0.8}, {95, 190}), 0, 80, 0.35);
  });
  e.Add("gate_loop", 4, 0.35, [](Track& t) { GrindLoop(t, 115, 5); });
  e.Add("gate_close", 1.2, 0.62, [](Track& t) {
    // The stone lands at 0.25, while the grinding still runs until 0.35, so no gap opens before
    // the blow.
    Thud(Grind(t, {0, 0.35, 0.5, 0.05, 0.12}, {170, 100}), 0.25, 58, 0.8).Reverb(0.9, 0.4);
  });

  e.Add("crusher_slam", 1.3, 0.78, [](Track& t) {
    Thud(t, 0, 50, 0.9).Noise({0, 0.6, 0.8}, {900, 110});
    t.Debris({0.05, 0.08, 0.2}, 0.6, 10, {300, 900}, kStone).Reverb(1, 0.4);
  });
  e.Add("crusher_slide", 0.5, 0.55, [](Track& t) { Grind(t, {0, 0.5, 1, 0.25, 0.1}, {160, 420}); });
  e.Add("crusher_retract", 1.5, 0.6, [](Track& t) {
    Grind(t, {0, 1.5, 1, 0.2, 0.6}, {190, 110}).Tremolo(9, 0.5);
  });
  e.AddVariants("crusher_pump", 2, 0.4, 0.6, [](Track& t, double k) {
    Thud(t, 0, 110 * k, 0.15).Noise({0.02, 0.36, 0.5, 0.03}, {2100 * k, 1000}, 1.5);
  });
  e.Add("crusher_blocked", 1.3, 0.68, [](Track& t) {
    // The two bells are a semitone apart and clash. The higher one ends at 0.8, so the lower one
    // rings on alone.
    Thud(t, 0, 70, 0.4)
        .Strike({0, 1.3, 0.7, 0.002}, Hz(62), kBell)
        .Strike({0, 0.8, 0.4}, Hz(63), kBell);
  });

  // The bells lie five and four semitones apart and form a major chord, so they fit together in
  // any order.
  for (const auto& [name, note] :
       {std::pair{"bell_low", 57}, {"bell_middle", 62}, {"bell_high", 66}}) {
    e.Add(name, 3.5, 0.62, [note = note](Track& t) {
      t.Strike({0, 4.5, 1, 0.002}, Hz(note), kBell).Noise({0, 0.04, 0.4, 0.001}, 2200);
    });
  }
  e.Add("projectile_launch", 0.9, 0.6, [](Track& t) {
    Thud(t, 0, 75, 0.35).Noise({0, 0.85, 0.7, 0.05}, {1600, 350}, 3);
  });
}

void AddWater(Effects& e) {
  e.Add("boat_start", 1.4, 0.45, [](Track& t) {
    // 38 raised by half its frequency is almost exactly 45, the note of boat_loop, from which
    // boat_stop sinks.
    Swell(Thud(t, 0, 70, 0.3), {0, 1.4, 0.6, 0.5, 0.6}, Hz(38), 1.5).Tremolo(6, 0.4);
  });
  e.Add("boat_loop", 2, 0.22, [](Track& t) { Hum(t, Hz(45), 1).Tremolo(6, 0.45); });
  e.Add("boat_stop", 1.4, 0.4, [](Track& t) {
    Swell(t, {0, 1.4, 1, 0.05, 1.1}, Hz(45), 0.6).Tremolo(5, 0.45);
  });
  e.Add("boat_wading_loop", 4, 0.5, [](Track& t) {
    // The water surges 0.75 × 4 = 3 whole times in a pass of the loop.
    t.Wash(950, 0.6, 0.7)
        .Tremolo(0.75, 0.7)
        .Wash(300, 0.4)
        .Bubbles({0, 0.07, 0.6}, 4, 60, {280, 950});
  });
  e.Add("splash_small", 1, 0.48, [](Track& t) {
    t.Tone({0, 0.13}, {150, 420}).Noise({0, 0.55, 0.7, 0.015}, {2100, 700}, 0.7);
    t.Bubbles({0.1, 0.07, 0.3}, 0.65, 12, {400, 1200});
  });
  e.Add("splash_large", 1.6, 0.62, [](Track& t) {
    t.Tone({0, 0.25}, {70, 190}).Noise({0, 1.2, 1, 0.03}, {1500, 350}, 0.7);
    // Like the small splash but lower, longer and with twice the bubbles. They start at 0.15,
    // after the first burst, and fade before the 1.6 seconds are over.
    t.Bubbles({0.15, 0.1, 0.3}, 1.1, 24, {220, 800});
  });
}

}  // namespace

// `effects` may go when this returns, because the recipes own their functions and hold nothing of
// it.
void AddEffects(Catalog& catalog) {
  Effects effects(catalog);
  AddInterface(effects);
  AddPlayer(effects);
  AddArtifact(effects);
  AddWellsAndBatteries(effects);
  AddStatues(effects);
  AddCreatures(effects);
  AddStonework(effects);
  AddWater(effects);
}

}  // namespace lodestone::sounds
