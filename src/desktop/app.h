#pragma once

#include <cstdint>
#include <filesystem>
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
  };

  explicit App(const Options& options);
  ~App();

  /// Loads the boot scene and runs until the game or the user quits, or for `frames`.
  void Run(std::optional<int64_t> frames);
  void SaveScreenshot(const std::filesystem::path& file);
  /// Reports every mistake in the content and gives their number.
  size_t CheckContent();
  /// The boot scene could not get at the expansion file.
  bool lacksContent() const { return storage_.expansionFailed(); }

 private:
  void RunInWindow(int64_t frames);
  void EnsureDisplay();

  DesktopStorage storage_;
  FilePreferences preferences_;
  AnalyticsFile analytics_;
  DesktopSystem system_;
  Simulator simulator_;
  std::unique_ptr<Window> window_;
  Devices devices_;
  Engine engine_;
};

}  // namespace lodestone
