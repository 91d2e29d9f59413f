#pragma once

#include "engine/core/component.h"

namespace lodestone {

struct Reverb {
  float gain = 0.3f;
  float decayTime = 2;      ///< Seconds.
  float brightness = 0.6f;  ///< From 0, dull, to 1.

  friend bool operator==(const Reverb&, const Reverb&) = default;
};

/// While enabled, sounds reverberate as in this room. Of several, the one enabled last holds.
class AudioRoom final : public Component, public Reverb {
 public:
  static void Describe(Type<AudioRoom>& type);

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lodestone
