/*
 * Runs the frame loop and the life of everything it drives. A frame sets the clock and input,
 * catches up on physics steps, then alternates world updates with turns of the services. The
 * clock, input and random stream are shared state that the constructor resets, so a new engine
 * does not inherit them from the last.
 */
#include "engine/core/engine.h"

#include <cassert>

#include "engine/content/content.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/device/devices.h"

namespace lodestone {
namespace {

std::vector<void (*)()>& ShutdownHooks() {
  // Built on first use, so a hook registered during another file's static initialisation finds the
  // list ready.
  static std::vector<void (*)()> hooks;
  return hooks;
}

}  // namespace

ShutdownHook::ShutdownHook(void (*reset)()) { ShutdownHooks().push_back(reset); }

void detail::AdoptService(std::unique_ptr<Service> service, void (*forget)()) {
  Engine::Get().services_.push_back({std::move(service), forget});
}

Engine::Engine(Devices& devices, Options options)
    : devices_(devices),
      options_(options),
      content_(std::make_unique<Content>()),
      world_(std::make_unique<World>()) {
  assert(!current_);
  current_ = this;
  Time::delta_ = 0;
  Time::now_ = 0;
  Time::frame_ = 0;
  Input::current_ = Input::previous_ = {};
  Random() = RandomStream(options.seed);
}

Engine::~Engine() {
  world_->ClearAll();
  while (!services_.empty()) {
    // Services go in reverse order of adoption. Each leaves the list before it is destroyed, so
    // its destructor does not find it there.
    Adopted last = std::move(services_.back());
    services_.pop_back();
    last.service.reset();
    last.forget();
  }
  world_->ClearAll();
  content_.reset();
  for (void (*reset)() : ShutdownHooks()) reset();
  Log::SetEnabled(true);
  world_.reset();
  // Cleared last, because the destructors and hooks above may still call `Engine::Get()`.
  current_ = nullptr;
}

void Engine::Frame(float seconds) {
  // Zero, negative and NaN lengths all give 0, as does a pause; the frame counter still advances.
  Time::delta_ = seconds > 0 && !paused_ ? std::min(seconds, Time::kMaxFrame) : 0;
  Time::now_ += Time::delta_;
  ++Time::frame_;
  Input::previous_ = std::exchange(Input::current_, devices_.headset.Sample(Time::delta_));

  RunServices(&Service::BeginFrame);
  world_->StartPending();
  RunPhysicsSteps();
  world_->Update();
  world_->scheduler().RunAfterUpdate();
  RunServices(&Service::Animate);
  world_->LateUpdate();
  RunServices(&Service::PrepareRender);
  RunServices(&Service::Render);
  world_->scheduler().RunEndOfFrame();
  world_->DestroyDue();
  RunServices(&Service::EndFrame);
  world_->Collect();
}

void Engine::SetPaused(bool paused) {
  if (std::exchange(paused_, paused) == paused) return;
  const Value argument = paused;
  for (Component* component : Object::FindAllComponents<Component>()) {
    // The list was gathered before the first call, so an earlier handler may have destroyed a
    // later component.
    if (!component->destroyed()) component->Call("OnApplicationPause", {&argument, 1});
  }
}

void Engine::RunPhysicsSteps() {
  const float frameDelta = Time::delta_;
  const double frameTime = Time::now_;
  for (;;) {
    // Multiplying the step count avoids the drift of a running sum. With a step of 0.02 and the
    // clock at 0.05, the steps at 0.02 and 0.04 run and 0.06 waits.
    const double stepTime = static_cast<double>(physicsSteps_ + 1) * Time::kFixedStep;
    if (stepTime > frameTime) break;
    ++physicsSteps_;
    Time::delta_ = Time::kFixedStep;
    Time::now_ = stepTime;
    world_->FixedUpdate();
    RunServices(&Service::StepPhysics);
  }
  // The steps ran on their own clock; the rest of the frame needs its own time back.
  Time::delta_ = frameDelta;
  Time::now_ = frameTime;
}

void Engine::RunServices(void (Service::*turn)()) {
  // By index: a turn may bring another service into being.
  for (size_t i = 0; i < services_.size(); ++i) {
    // Caught per service, so one missing reference does not cost the others their turn.
    try {
      (*services_[i].service.*turn)();
    } catch (const MissingReference& error) {
      Log::Error("in an engine service or one of its listeners: {}", error.what());
    }
  }
}

}  // namespace lodestone
