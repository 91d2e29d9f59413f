/*
 * Turns the command line into a run of the game. Declare ties each option to a field of one
 * CommandLine, parsing fills it, and Run either checks the content or boots and steps through
 * frames. Errors travel as exceptions to main, which logs them and returns a failing exit code.
 */
#include <CLI/CLI.hpp>
#include <cstdlib>

#include "desktop/app.h"
#include "engine/content/scenes.h"
#include "engine/core/log.h"
#include "game/framework/start_in_scene.h"
#include "game/player/player_controller.h"

namespace lodestone {
namespace {

struct CommandLine {
  App::Options app;
  std::string scene;
  int64_t frames = INT64_MAX;
  std::string screenshot;
  bool checkContent = false;
};

void Declare(CLI::App& parser, CommandLine& line) {
  // Takes the field by reference, since the parser writes to it later, during parse; the
  // CommandLine must live until then.
  const auto option = [&](const char* name, auto& value, const char* type, const char* help) {
    return parser.add_option(name, value, help)->type_name(type);
  };
  option("--data-dir", line.app.dataDirectory, "DIR", "Where saves and preferences are kept");
  option("--content", line.app.content, "DIR", "Read a loose folder instead of the pack");
  option("--scene", line.scene, "NAME", "Boot, then go to this scene's spawn point");
  option("--locale", line.app.locale, "fr_CA", "Use this locale instead of the system's");
  option("--seed", line.app.seed, "N", "Seed for everything random");
  parser.add_flag("--headless", line.app.headless, "No window or sound; run as fast as possible");
  // Negative counts are refused; the empty description replaces the range's own text.
  option("--frames", line.frames, "N", "Stop after this many frames")
      ->check(CLI::Range(int64_t{0}, INT64_MAX).description(""));
  option("--screenshot", line.screenshot, "FILE.png", "Save the last frame");
  parser.add_flag("--stereo", line.app.stereo, "Draw a view for each eye");
  parser.add_flag("--debug-keys", line.app.debugKeys, "Let the keyboard reach developer tools");
  parser.add_flag("--check-content", line.checkContent, "Load every file and report all mistakes");
  parser.set_version_flag("--version", fmt::format("Lodestone {}", DesktopSystem::version()));
}

int Run(CommandLine line) {
  // Checking content implies headless, and an explicit --headless is kept.
  line.app.headless |= line.checkContent;
  line.app.keysSteer = PlayerController::PadSteersAHold;
  App app(line.app);
  if (line.checkContent) {
    const size_t mistakes = app.CheckContent();
    fmt::print("{} mistakes in the content\n", mistakes);
    return mistakes == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
  }
  if (!line.scene.empty()) {
    // Tested before Boot, so a misspelt scene name ends the run at once.
    if (!Scenes::Get().CanLoad(line.scene)) {
      throw std::runtime_error(fmt::format("there is no scene \"{}\"", line.scene));
    }
    StartInScene(line.scene);
  }
  app.Boot();
  // The count is tested first, so --frames 0 boots without running a frame. Frame can also end the
  // loop early by returning false.
  for (int64_t left = line.frames; left > 0 && app.Frame();) --left;
  if (!line.screenshot.empty()) app.SaveScreenshot(line.screenshot);
  return app.lacksContent() ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace
}  // namespace lodestone

int main(int argc, char** argv) {
  using namespace lodestone;
  try {
    CommandLine line;
    CLI::App parser("Lodestone, a first-person adventure.");
    Declare(parser, line);
    try {
      parser.parse(argc, argv);
    } catch (const CLI::Success& helpOrVersion) {
      // Requests for help or the version also arrive as exceptions; exit prints their text and
      // gives 0. Real parse errors pass on to the outer handler.
      return parser.exit(helpOrVersion);
    }
    return Run(std::move(line));
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
    return EXIT_FAILURE;
  }
}
