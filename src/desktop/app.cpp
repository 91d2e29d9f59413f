#include "desktop/app.h"

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include "desktop/window.h"
#include "desktop/window_input.h"
#include "engine/content/content.h"
#include "engine/content/scenes.h"
#include "engine/core/log.h"
#include "engine/render/graphics.h"

namespace lodestone {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kHeadlessFrame = 1.0f / 60;
/// Holds where the game sets no target and the display does not pace the frames.
constexpr int kMaxFrameRate = 240;
/// The game's reticle option. On a flat screen its ring is where the mouse points and F throws, so
/// a new player starts with it shown; the menu still turns it off, and that choice is kept.
constexpr std::string_view kReticleOption = "ReticleOn";

volatile std::sig_atomic_t interrupted = 0;

/// Lets Ctrl-C end the loop, so that pending saves are finished. A second one kills.
void CatchInterrupts() {
  for (const int signal : {SIGINT, SIGTERM}) {
    std::signal(signal, [](int caught) {
      interrupted = 1;
      std::signal(caught, SIG_DFL);
    });
  }
}

Engine::Options EngineOptions(const App::Options& options) {
  const uint64_t defaultSeed = options.headless ? 1 : std::random_device()();
  return {.seed = options.seed.value_or(defaultSeed), .deterministic = options.headless};
}

}  // namespace

App::App(const Options& options)
    : storage_(options.dataDirectory, DesktopStorage::ProgramDirectory() / "storage"),
      preferences_(storage_.dataDirectory() / "preferences.json"),
      analytics_(storage_.dataDirectory() / "analytics.jsonl"),
      system_(options.locale, storage_.dataDirectory()),
      simulator_(options.debugKeys),
      window_(options.headless ? nullptr : std::make_unique<Window>(Window::Options())),
      input_(window_ ? std::make_unique<WindowInput>(*window_) : nullptr),
      devices_{simulator_, preferences_,  storage_,         analytics_,
               system_,    window_.get(), !options.headless},
      engine_(devices_, EngineOptions(options)) {
  if (options.content.empty()) {
    storage_.MountBootFiles();
  } else {
    storage_.MountLooseContent(options.content);
  }
  Graphics::Get().settings.stereo = options.stereo;
  simulator_.keysSteer = options.keysSteer;
  if (!preferences_.Has(kReticleOption)) preferences_.SetInt(kReticleOption, 1);
}

App::~App() = default;

void App::Boot() {
  Scenes& scenes = Scenes::Get();
  if (scenes.buildList().empty() || !scenes.LoadNow(scenes.buildList().front())) {
    throw std::runtime_error("the content has no boot scene that loads");
  }
  CatchInterrupts();
  frameStart_ = Clock::now();
}

bool App::Frame() {
  engine_.Frame(input_ ? BeginWindowFrame() : kHeadlessFrame);
  return !engine_.quitRequested() && !interrupted;
}

float App::BeginWindowFrame() {
  const int rate = engine_.targetFrameRate > 0 ? engine_.targetFrameRate : kMaxFrameRate;
  // A little early, so that a display of the same rate does the pacing.
  std::this_thread::sleep_until(frameStart_ + std::chrono::microseconds(980'000 / rate));
  const Clock::time_point now = Clock::now();
  const std::chrono::duration<float> elapsed = now - std::exchange(frameStart_, now);

  QuitScreen& quitScreen = system_.quitScreen;
  simulator_.input = quitScreen.Filter(input_->Poll());
  if (input_->closeRequested()) engine_.Quit();
  input_->SetMouseWanted(!quitScreen.isOpen());
  engine_.SetPaused(quitScreen.isOpen());
  return elapsed.count();
}

void App::EnsureDisplay() {
  if (!window_) window_ = std::make_unique<Window>(Window::Options{.offscreen = true});
  devices_.display = window_.get();
}

void App::SaveScreenshot(const std::filesystem::path& file) {
  EnsureDisplay();
  if (const auto problem = Graphics::Get().SaveScreenshot(file)) throw std::runtime_error(*problem);
}

size_t App::CheckContent() {
  if (const auto problem = storage_.OpenExpansionFile(storage_.mainExpansionFile().value_or(""))) {
    throw std::runtime_error("cannot open the expansion file " + *problem);
  }
  std::vector<std::string> mistakes = Content::Get().Check();
  try {
    EnsureDisplay();
    for (std::string& mistake : Graphics::Get().CheckShaders()) {
      if (!std::ranges::count(mistakes, mistake)) mistakes.push_back(std::move(mistake));
    }
  } catch (const std::runtime_error& error) {
    Log::Warning("the shaders were not compiled: {}", error.what());
  }
  for (const std::string& mistake : mistakes) Log::Error("{}", mistake);
  return mistakes.size();
}

}  // namespace lodestone
