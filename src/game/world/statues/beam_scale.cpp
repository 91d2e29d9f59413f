/*
 * Finds the beam's line renderer and the particles' renderer at the start, then passes widths and
 * length on to them when content calls the two Change methods. Either call does nothing while its
 * renderer is missing.
 */
#include "game/world/statues/beam_scale.h"

#include "engine/particles/particle_renderer.h"
#include "engine/render/line_renderer.h"

namespace lodestone {

LODESTONE_REGISTER(BeamScale);

void BeamScale::Describe(Type<BeamScale>& type) {
  type.Field("lineRend", &BeamScale::lineRend);
  type.Field("LineRendererBeam", &BeamScale::LineRendererBeam);
  type.Field("EnergyGoingInPS", &BeamScale::EnergyGoingInPS);
  type.Field("energyGoingInPSRend", &BeamScale::energyGoingInPSRend);
  type.Method("ChangeScale", &BeamScale::ChangeScale);
  type.Method("ChangeParticleSystemScale", &BeamScale::ChangeParticleSystemScale);
}

void BeamScale::Start() {
  // A line that content gave stays when neither place has one.
  if (auto* own = GetComponent<LineRenderer>()) {
    // A line found here replaces the one that content gave.
    lineRend = own;
  } else if (LineRendererBeam) {
    if (auto* beams = LineRendererBeam->GetComponent<LineRenderer>()) lineRend = beams;
  }
  // The other way round from the line above: a renderer set by content is kept, and the lookup
  // only fills a gap.
  if (!energyGoingInPSRend && EnergyGoingInPS) {
    energyGoingInPSRend = EnergyGoingInPS->GetComponent<ParticleRenderer>();
  }
}

void BeamScale::ChangeScale(float startWidth, float endWidth) {
  if (!lineRend) return;
  lineRend->startWidth = startWidth;
  lineRend->endWidth = endWidth;
}

void BeamScale::ChangeParticleSystemScale(float radius) {
  if (energyGoingInPSRend) energyGoingInPSRend->lengthScale = radius;
}

}  // namespace lodestone
