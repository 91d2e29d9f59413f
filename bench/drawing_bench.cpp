// A frame of a level-sized scene: drawn at 1280x720, and without a display.

#include <benchmark/benchmark.h>

#include "desktop/window.h"
#include "engine/content/content.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "support/allocations.h"
#include "support/headless_engine.h"

namespace lodestone {
namespace {

constexpr int kPrimitives = 600;
constexpr float kFrameTime = 1.0f / 60;

void Place(std::string_view mesh, std::string_view material, Vec3 position, Vec3 scale) {
  Object& object = Object::Create("Scenery");
  object.SetPosition(position);
  object.SetLocalScale(scale);
  auto& renderer = object.AddComponent<MeshRenderer>();
  renderer.mesh = LoadAsset<Mesh>(mesh);
  renderer.SetSharedMaterial(LoadAsset<Material>(fmt::format("materials/{}.yaml", material)));
}

void BuildScenery() {
  constexpr std::array kMeshes{"bevelled_cube", "cube", "cylinder", "rock", "sphere"};
  constexpr std::array kMaterials{"stone", "masonry", "rock", "stone_dark", "inlay_cyan"};
  Object::Create("Eye").AddComponent<Camera>();
  Object::Create("Sky").AddComponent<Environment>().sky = LoadAsset<Material>("materials/sky.yaml");
  Object::Create("Lamp").AddComponent<Light>();
  Place("cube", "masonry", {0, -2, 0}, {300, 1, 300});
  RandomStream random;
  for (int i = 0; i < kPrimitives; ++i) {
    const Vec3 position{random.Range(-40.0f, 40.0f), random.Range(0.0f, 8.0f),
                        random.Range(8.0f, 80.0f)};
    // The mesh changes with each object and the material after every five, so 25 objects in a row
    // cover all the pairs. Object 7 has mesh 2, the cylinder, and material 1, masonry.
    Place(kMeshes[i % kMeshes.size()], kMaterials[i / kMeshes.size() % kMaterials.size()], position,
          Vec3(random.Range(1.0f, 5.0f)));
  }
}

/// No samples means no display.
void FrameScenery(benchmark::State& state, int samples) {
  // Stands before the engine so that it is destroyed after it: the engine's devices hold a plain
  // pointer to this window.
  std::optional<Window> window;
  HeadlessEngine bench;
  // `value()` throws if there is no expansion file to name, so the benchmark does not go on
  // without one.
  Content::Get().Mount(bench.storage.mainExpansionFile().value());
  if (samples > 0) bench.devices.display = &window.emplace(Window::Options{.offscreen = true});
  Graphics::Get().settings.samples = samples;
  BuildScenery();
  // One frame outside the loop, so that work done only for the first frame enters neither the time
  // nor the allocations.
  bench.engine.Frame(kFrameTime);

  const size_t before = AllocationCount();
  for ([[maybe_unused]] auto iteration : state) {
    bench.engine.Frame(kFrameTime);
  }
  // The total for all iterations; a scene that allocates nothing per frame stays near zero however
  // long the run.
  state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
  // Read once after the last frame, not averaged.
  state.counters["draw_calls"] = Graphics::Get().drawCalls();
}

BENCHMARK_CAPTURE(FrameScenery, Unseen, 0)->Name("Frame/Scenery")->Unit(benchmark::kMicrosecond);
// Drawing can wait for the graphics driver, which CPU time would leave out, so the drawn variants
// are judged by wall time.
BENCHMARK_CAPTURE(FrameScenery, Drawn, 1)
    ->Name("Draw/Scenery")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(FrameScenery, Smooth, 4)
    ->Name("Draw/SceneryMultisampled")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace lodestone
