#pragma once

#include <vector>

#include "engine/core/component.h"

namespace lodestone {

class ParticleSystem;

/// The dust that a crusher throws up.
class CrusherVFX final : public Component {
 public:
  static void Describe(Type<CrusherVFX>& type);

  void PlayParticleSystem();

  std::vector<Handle<Object>> ParticleObjs;

 private:
  void Start() override;

  std::vector<Handle<ParticleSystem>> particleSys;
};

}  // namespace lodestone
