/*
 * Searches the meshes of the enabled surfaces and drives surfaces and agents once a frame. The
 * order in `Animate` matters: finished meshes are collected first, so that agents can step onto
 * them in the same frame; paces are set before the crowds advance; the objects follow last.
 */
#include "engine/navigation/navigation.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"

namespace lodestone {

std::optional<Vec3> Navigation::SamplePosition(Vec3 point, float maxDistance) const {
  const std::optional<Sample> sample = Nearest(point, maxDistance);
  return sample ? std::optional(sample->point) : std::nullopt;
}

std::optional<Navigation::Sample> Navigation::Nearest(Vec3 point, float maxDistance) const {
  std::optional<Sample> nearest;
  for (NavMeshSurface* surface : surfaces_) {
    if (!surface->mesh_) continue;
    if (const std::optional<Vec3> found = surface->mesh_->NearestPoint(point, maxDistance)) {
      nearest = {surface, *found};
      // Each find narrows the search: after one at 1.5, a later surface is asked only for points
      // within 1.5.
      maxDistance = Distance(point, *found);
    }
  }
  return nearest;
}

bool Navigation::building() const {
  return std::ranges::any_of(surfaces_, &NavMeshSurface::building);
}

void Navigation::Animate() {
  for (NavMeshSurface* surface : surfaces_) surface->CollectMesh();
  for (NavMeshAgent* agent : agents_) agent->Steer();
  for (NavMeshSurface* surface : surfaces_) {
    if (surface->mesh_) surface->mesh_->Advance(Time::delta());
  }
  for (NavMeshAgent* agent : agents_) agent->MoveObject();
}

}  // namespace lodestone
