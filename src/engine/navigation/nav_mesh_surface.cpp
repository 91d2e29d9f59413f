/*
 * Builds a mesh on a worker and takes it over between frames. `Start` gathers the triangles and
 * posts the build; while the surface is enabled, `Navigation` calls `CollectMesh`, which takes the
 * mesh or the error from the future. Disabling only delists the surface, which keeps its mesh.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include "engine/core/engine.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/physics.h"

namespace lodestone {
namespace {

/// How long a build takes in a run that must repeat exactly.
constexpr int kBuildFrames = 10;

}  // namespace

LODESTONE_REGISTER(NavMeshSurface);

void NavMeshSurface::Describe(Type<NavMeshSurface>& type) {
  type.WakeFirst();
  type.Field("size", &NavMeshSurface::size);
  type.Field("layers", &NavMeshSurface::layers);
  type.Field("agentRadius", &NavMeshSurface::agentRadius);
  type.Field("agentHeight", &NavMeshSurface::agentHeight);
  type.Field("agentClimb", &NavMeshSurface::agentClimb);
  type.Field("maxSlope", &NavMeshSurface::maxSlope);
  type.Field("cellSize", &NavMeshSurface::cellSize);
}

void NavMeshSurface::OnEnable() { Navigation::Get().surfaces_.push_back(this); }

void NavMeshSurface::OnDisable() { std::erase(Navigation::Get().surfaces_, this); }

void NavMeshSurface::Start() {
  const Bounds region{object().position() - size * 0.5f, object().position() + size * 0.5f};
  // The captures are filled on the calling thread, so the worker reads neither the scene nor this
  // component. The shared pointer lets the posted lambda be copied, which a `packaged_task` cannot
  // be.
  const auto task = std::make_shared<std::packaged_task<std::unique_ptr<NavMesh>()>>(
      [triangles = Physics::StaticTriangles(object().scene(), layers), region,
       settings = NavMeshSettings(*this)] {
        return std::make_unique<NavMesh>(triangles, region, settings);
      });
  build_ = task->get_future();
  dueFrame_ = Time::frame() + kBuildFrames;
  Navigation::Get().builder_.Post([task] { (*task)(); });
}

void NavMeshSurface::CollectMesh() {
  // Invalid before `Start` and again after `get`, so a result is taken once.
  if (!build_.valid()) return;
  // A deterministic run goes by the frame, not the worker: started on frame 100, it collects on
  // 110, and `get` blocks if the build is still going.
  const bool due = Engine::Get().options().deterministic
                       ? Time::frame() >= dueFrame_
                       : build_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  if (!due) return;
  // Set before `get`, which rethrows the builder's error, so that a failed build also ends
  // `building`.
  finished_ = true;
  try {
    mesh_ = build_.get();
  } catch (const std::runtime_error& error) {
    ReportFault(error.what());
  }
}

}  // namespace lodestone
