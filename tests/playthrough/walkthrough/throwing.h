#pragma once

// Working things with the thrown artifact, and trying again after a miss.

#include "game/artifact/throwable.h"
#include "game/world/gates/gate_base.h"
#include "walkthrough.h"

namespace lodestone::walkthrough {

/// Longer than any gate takes to open.
inline constexpr float kGateTime = 3.2f;

inline bool ArtifactIs(Throwable::State state) {
  return Throwable::Instance->ArtifactState() == state;
}
inline bool IsOpen(std::string_view gate) { return Seen<GateBase>(gate).IsOpen(); }

inline void TakeArtifactBack(Pilot& pilot) {
  pilot.Wait(0.5f);
  if (!ArtifactIs(Throwable::State::kAttached)) Require(pilot.Recall());
  pilot.Wait(0.5f);
}

/// Throws at the object until the throw has had its effect, and leaves the artifact there.
inline void HitAndLeave(Pilot& pilot, std::string_view target,
                        const std::function<bool()>& effect) {
  for (int tries = 0; !effect(); ++tries) {
    Require(tries < kTries);
    misses += tries > 0;
    TakeArtifactBack(pilot);
    pilot.ThrowAt(Where(target));
    (void)pilot.WaitUntil(effect, 3);
  }
}

inline void Hit(Pilot& pilot, std::string_view target, const std::function<bool()>& effect) {
  HitAndLeave(pilot, target, effect);
  TakeArtifactBack(pilot);
}

}  // namespace lodestone::walkthrough
