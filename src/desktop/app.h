#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desktop/analytics_file.h"
#include "desktop/desktop_storage.h"
#include "desktop/desktop_system.h"
#include "desktop/file_preferences.h"
#include "desktop/simulator.h"
#include "engine/core/engine.h"

namespace lodestone {

class Window;
class WindowInput;

/// The engine on a desktop's devices. What cannot be done throws `std::runtime_error` with a line
/// for the user.
class App {
 public:
  struct Options {
    std::filesystem::path dataDirectory = DesktopStorage::DefaultDataDirectory();
    /// A loose folder to read instead of the pack.
    std::filesystem::path content;
    std::string locale;
    std::optional<uint64_t> seed;
    bool headless = false;
    bool stereo = false;
    bool debugKeys = false;
    /// The game's word on whether the walking keys steer something held (`Simulator::keysSteer`).
    std::function<bool()> keysSteer;
  };

  explicit App(const Options& options);
  ~App();

  /// Loads the boot scene.
  void Boot();
  /// Runs one frame. False once the game or the user has quit.
  bool Frame();
  void SaveScreenshot(const std::filesystem::path& file);
  /// Reports every mistake in the content and gives their number.
  size_t CheckContent();
  /// The boot scene could not get at the expansion file.
  bool lacksContent() const { return storage_.expansionFailed(); }

 private:
  /// Waits for the frame's turn, reads the window's input and gives the frame's length.
  float BeginWindowFrame();
  void EnsureDisplay();

  DesktopStorage storage_;
  FilePreferences preferences_;
  AnalyticsFile analytics_;
  DesktopSystem system_;
  Simulator simulator_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<WindowInput> input_;
  std::chrono::steady_clock::time_point frameStart_;
  Devices devices_;
  Engine engine_;
};

}  // namespace lodestone
