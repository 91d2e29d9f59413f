#pragma once

#include "engine/core/component.h"

namespace lodestone {

class LineRenderer;
class ParticleRenderer;

/// Lets content set the width of a beam and the length of the particles that flow into it.
class BeamScale final : public Component {
 public:
  static void Describe(Type<BeamScale>& type);

  void ChangeScale(float startWidth, float endWidth);
  void ChangeParticleSystemScale(float radius);

  Handle<Object> LineRendererBeam;  ///< Used when this object has no line of its own.
  Handle<Object> EnergyGoingInPS;
  Handle<ParticleRenderer> energyGoingInPSRend;  ///< That of `EnergyGoingInPS` if missing.

 private:
  void Start() override;

  Handle<LineRenderer> lineRend;
};

}  // namespace lodestone
