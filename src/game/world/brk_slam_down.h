#pragma once

#include "engine/core/component.h"

namespace lodestone {

/// Offers its object to the artifact to be smashed, when the artifact comes down on it.
class BrkSlamDown final : public Component {
 public:
  static void Describe(Type<BrkSlamDown>& type);

  bool ArtifactMustBeInDaggerState = true;

 private:
  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace lodestone
