#pragma once

#include <functional>
#include <string>
#include <vector>

#include "track.h"

namespace lodestone::sounds {

/// How one file is made.
struct Recipe {
  enum class Kind {
    kOnce,  ///< A mono WAV.
    kLoop,  ///< A mono WAV without a seam.
    kBed,   ///< A long stereo Ogg without a seam.
  };
  /// `take` counts the variants of an effect, or the channels of a bed, from 0.
  using Compose = std::function<void(Track& track, int take)>;

  std::string name;
  Kind kind;
  double seconds;
  float peak;  ///< The finished sound is scaled to this.
  Compose compose;
  int variant = 0;
};

using Catalog = std::vector<Recipe>;

void AddEffects(Catalog& catalog);
void AddMusic(Catalog& catalog);

}  // namespace lodestone::sounds
