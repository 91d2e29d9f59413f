/*
 * Looks up the particle systems of the listed holders once, at start, and plays them all on
 * request.
 */
#include "game/world/crushers/crusher_vfx.h"

#include "engine/particles/particle_system.h"

namespace lodestone {

LODESTONE_REGISTER(CrusherVFX);

void CrusherVFX::Describe(Type<CrusherVFX>& type) {
  type.Field("ParticleObjs", &CrusherVFX::ParticleObjs);
  type.Method("PlayParticleSystem", &CrusherVFX::PlayParticleSystem);
}

void CrusherVFX::Start() {
  for (const Object* holder : ParticleObjs) {
    // A missing holder still adds an entry, a null one, which PlayParticleSystem skips.
    particleSys.emplace_back(holder ? holder->GetComponent<ParticleSystem>() : nullptr);
  }
}

void CrusherVFX::PlayParticleSystem() {
  for (ParticleSystem* dust : particleSys) {
    if (dust) dust->Play();
  }
}

}  // namespace lodestone
