// What the frame loop costs on top of the work that components do.

#include <benchmark/benchmark.h>

#include "engine/core/component.h"
#include "support/allocations.h"
#include "support/headless_engine.h"

namespace lodestone {
namespace {

constexpr int kSpinners = 10'000;
constexpr int kBystanders = 100'000;
constexpr float kFrameTime = 1.0f / 60;
constexpr float kDegreesPerSecond = 90;

class Spinner final : public Component {
  // At 60 frames a second this turns the object by 90 / 60 = 1.5 degrees a frame.
  void Update() override { object().Rotate(AngleAxis(kDegreesPerSecond * Time::delta(), kUp)); }
};

// Has no `Update`, so in the measured frames it shows what components with nothing to do add to
// the loop.
class Bystander final : public Component {
  void Start() override {}
};

void FrameSpinners(benchmark::State& state, int bystanders) {
  HeadlessEngine bench;
  for (int i = 0; i < kSpinners; ++i) Object::Create("Spinner").AddComponent<Spinner>();
  for (int i = 0; i < bystanders; ++i) Object::Create("Bystander").AddComponent<Bystander>();
  // Runs unmeasured, so that first-frame work for up to 110,000 objects stays out of the results.
  bench.engine.Frame(kFrameTime);

  size_t allocations = 0;
  for ([[maybe_unused]] auto iteration : state) {
    const size_t before = AllocationCount();
    bench.engine.Frame(kFrameTime);
    allocations += AllocationCount() - before;
  }
  state.counters["allocations"] = static_cast<double>(allocations);
}

// The least that a component system could cost: one virtual call through a pointer for each
// spinner, with the same turn as `Spinner`.
struct Plain {
  virtual ~Plain() = default;
  virtual void Update(float frameTime) = 0;
};

struct PlainSpinner final : Plain {
  void Update(float frameTime) override {
    // Normalizing each time keeps rounding errors from building up over many multiplications.
    rotation = Normalized(rotation * AngleAxis(kDegreesPerSecond * frameTime, kUp));
  }
  Quat rotation;
};

void FloorSpinners(benchmark::State& state) {
  std::vector<std::unique_ptr<Plain>> spinners(kSpinners);
  for (auto& spinner : spinners) spinner = std::make_unique<PlainSpinner>();
  float frameTime = kFrameTime;
  for ([[maybe_unused]] auto iteration : state) {
    // Makes the compiler treat the frame time as unknown, so it cannot work out the turn once in
    // advance.
    benchmark::DoNotOptimize(frameTime);
    for (const auto& spinner : spinners) spinner->Update(frameTime);
  }
}

BENCHMARK_CAPTURE(FrameSpinners, alone, 0)->Name("Frame/Spinners");
BENCHMARK_CAPTURE(FrameSpinners, crowded, kBystanders)->Name("Frame/SpinnersAmongIdle");
BENCHMARK(FloorSpinners)->Name("Floor/Spinners");

}  // namespace
}  // namespace lodestone
