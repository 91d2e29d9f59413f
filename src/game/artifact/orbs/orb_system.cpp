/*
 * Runs bursts of orbs on one stream. The constructor gathers up to two emitters, the sound and the
 * root particle system from a single object. `TriggerOrbs` activates that object, starts the sound
 * and particles, and hands each emitter to `InitOrbSys`. An emitter that is still enabled marks
 * the stream as busy, so a new burst is refused until both are disabled.
 */
#include "game/artifact/orbs/orb_system.h"

#include <algorithm>

#include "engine/particles/particle_system.h"
#include "game/artifact/orbs/orb_follow_path.h"
#include "game/artifact/throwable.h"
#include "game/audio/gvr_audio_source.h"

namespace lodestone {
namespace {

/// Where a stream without a source of its own begins.
constexpr float kHeightAboveArtifact = 1.3f;

}  // namespace

OrbSystem::OrbSystem(Object* go, Object* source, Object* dest)
    : gameObject(go), fixedSource(source), fixedDest(dest) {
  if (!go) return;
  const auto emitters = go->GetComponentsInChildren<OrbFollowPath>(Search::kAll);
  // With fewer than two emitters the remaining slots stay null, hence the null checks wherever a
  // slot is used.
  std::copy_n(emitters.begin(), std::min(emitters.size(), orbPathScripts.size()),
              orbPathScripts.begin());
  orbAudioSource = go->GetComponent<GvrAudioSource>();
  orbParticleSysRoot = go->GetComponent<ParticleSystem>();
}

bool OrbSystem::isActive() const {
  return std::ranges::any_of(orbPathScripts,
                             [](const OrbFollowPath* path) { return path && path->enabled(); });
}

bool OrbSystem::TriggerOrbs(int orbCount) {
  const Throwable* artifact = Throwable::Instance;
  if (!gameObject || !artifact || isActive()) return false;

  gameObject->SetActive(true);
  if (orbParticleSysRoot) orbParticleSysRoot->Play();
  if (orbAudioSource) {
    orbAudioSource->Play();
    orbAudioSource->SetVolume(artifact->SFXMasterVolume * artifact->SFXOrbVolume);
  }
  if (orbPathScripts[0]) InitOrbSys(*orbPathScripts[0], orbCount);
  // The second spiral gets half, rounded down: 5 orbs give 5 and 2.
  if (orbPathScripts[1]) InitOrbSys(*orbPathScripts[1], orbCount / 2);
  return true;
}

void OrbSystem::InitOrbSys(OrbFollowPath& sys, int orbCount) const {
  const Handle<Object> crystal = Throwable::Instance->VisTransform;
  sys.Source = fixedSource ? fixedSource : crystal;
  if (!fixedSource) sys.OffsetY = kHeightAboveArtifact;
  sys.Dest = fixedDest ? fixedDest : crystal;
  sys.NumOrbs = orbCount;
  // Enabling comes last because it starts the burst, which reads `Source` at that moment.
  sys.SetEnabled(true);
}

}  // namespace lodestone
