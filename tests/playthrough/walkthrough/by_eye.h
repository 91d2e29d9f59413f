#pragma once

// Carrying a stone by telekinesis as a person does: by what the view shows, not by where the stone
// is.

#include <cstdint>
#include <functional>
#include <string_view>

#include "support/pilot.h"

namespace lodestone::walkthrough {

/// With a stone held, steers it with short presses towards the ring as the screen shows them: the
/// mark under the stone, where there is one, says where it will come down; without one, all there
/// is to go by is the foot of the stone. Lets go once the lit ring `lit` can be seen, or once the
/// stone looks to be on the ring and nothing has lit. `seed` draws the eye's error.
void CarryByEye(Pilot& pilot, Vec3 ring, std::string_view stone, std::string_view lit,
                uint64_t seed);

/// Lifts the stone and sets it on the ring at `mark` until the ring lights (`lit` shows): at the
/// desktop by eye, and set down again if the ring did not light; else straight onto the mark.
/// `beforeEachLift`, if set, runs first each time.
void SetOnItsRing(Pilot& pilot, std::string_view stone, std::string_view mark, std::string_view lit,
                  const std::function<void(Pilot&)>& beforeEachLift = {});

/// A seed for the eye's error that differs from one moment of a run to another, and is the same
/// for the same run.
uint64_t Seed();

/// Whether any of the ring can be seen from the eye: in the view, and not behind the stone or
/// anything else.
bool RingShows(std::string_view ring);

}  // namespace lodestone::walkthrough
