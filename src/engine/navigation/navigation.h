#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/service.h"
#include "engine/core/worker.h"

namespace lodestone {

class NavMeshAgent;
class NavMeshSurface;

/// Builds the navigation meshes of the loaded scenes off the frame, and moves their agents after
/// `Update`.
class Navigation final : public Service {
 public:
  static Navigation& Get() { return GetService<Navigation>(); }

  /// The nearest point of any mesh, if there is one within `maxDistance`.
  std::optional<Vec3> SamplePosition(Vec3 point, float maxDistance) const;
  /// Whether an enabled surface is still waiting for its mesh.
  bool building() const;

 private:
  friend class NavMeshAgent;
  friend class NavMeshSurface;
  struct Sample {
    NavMeshSurface* surface;
    Vec3 point;
  };

  void Animate() override;
  std::optional<Sample> Nearest(Vec3 point, float maxDistance) const;

  // What is enabled, in the order in which it became so.
  std::vector<NavMeshSurface*> surfaces_;
  std::vector<NavMeshAgent*> agents_;
  Worker builder_;
};

}  // namespace lodestone
