#pragma once

#include <array>

#include "engine/core/handle.h"

namespace lodestone {

class GvrAudioSource;
class Object;
class OrbFollowPath;
class ParticleSystem;

/// One stream of orbs: an object with a particle system and a sound, and two spiral emitters.
class OrbSystem {
 public:
  /// A slot without a stream, which refuses every burst.
  OrbSystem() = default;
  /// A missing `source` is a point above the artifact; a missing `dest` is the artifact.
  OrbSystem(Object* go, Object* source, Object* dest);

  bool isActive() const;
  /// Starts a burst; false while the last one is still running.
  bool TriggerOrbs(int orbCount);
  void InitOrbSys(OrbFollowPath& sys, int orbCount) const;

 private:
  Handle<Object> gameObject;
  std::array<Handle<OrbFollowPath>, 2> orbPathScripts;
  Handle<GvrAudioSource> orbAudioSource;
  Handle<ParticleSystem> orbParticleSysRoot;
  Handle<Object> fixedSource, fixedDest;
};

}  // namespace lodestone
