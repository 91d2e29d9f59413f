// Plays the five acts as a desktop player over many seeds, and prints what each puzzle cost.
//
//   lodestone_desktop_walk                 seeds 1 to 20
//   lodestone_desktop_walk --seeds N [--first S]

#include <fmt/core.h>

#include <cstring>

#include "engine/content/scenes.h"
#include "playthrough/walkthrough/desktop.h"
#include "support/headless_engine.h"

namespace lodestone {
namespace {

// Each seed gets an engine of its own. The player moves the game on through `step`, and is given
// the same frame time so that its reckoning matches the engine's.
walkthrough::DesktopRun PlayOnce(uint64_t seed) {
  HeadlessEngine game;
  Scenes::Get().LoadNow(Scenes::Get().buildList().front());
  const auto step = [&] { game.engine.Frame(walkthrough::kDesktopFrameTime); };
  DesktopPilot player(game.headset, step, walkthrough::kDesktopFrameTime, seed);
  return walkthrough::PlayAtTheDesktop(player, seed);
}

}  // namespace
}  // namespace lodestone

// The handler around the whole body also catches what `stoi` and `stoull` throw for a value that
// is not a number.
int main(int argc, char** argv) try {
  using namespace lodestone;
  int seeds = 20;
  uint64_t first = 1;
  // Options come as a name and its value, so `i + 1` must stay inside the arguments.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--seeds") == 0) {
      seeds = std::stoi(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--first") == 0) {
      first = std::stoull(argv[i + 1]);
    } else {
      throw std::runtime_error("usage: lodestone_desktop_walk [--seeds N] [--first S]");
    }
  }
  std::vector<walkthrough::DesktopRun> runs;
  for (uint64_t seed = first; seed < first + static_cast<uint64_t>(seeds); ++seed) {
    runs.push_back(PlayOnce(seed));
    const walkthrough::DesktopRun& run = runs.back();
    // Progress goes to the error stream, which leaves the table alone on standard output.
    fmt::print(stderr, "seed {}: {}\n", seed, run.failure.empty() ? "finished" : run.failure);
  }
  fmt::print("{}", walkthrough::Table(runs));
  // One failed seed makes the exit status a failure, but only after all the seeds have been played
  // and printed.
  return std::ranges::all_of(runs, [](auto& run) { return run.failure.empty(); }) ? EXIT_SUCCESS
                                                                                  : EXIT_FAILURE;
} catch (const std::exception& error) {
  lodestone::Log::Error("{}", error.what());
  return EXIT_FAILURE;
}
