#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/content/scenes.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "support/fake_devices.h"
#include "support/temporary_directory.h"

namespace lodestone {

/// Runs the real engine on the project's content, with a scripted headset and with the desktop's
/// preferences, storage and analytics in a temporary data directory. A test fails if it logs an
/// error that it does not take with `TakeErrors`.
class EngineTest : public testing::Test {
 protected:
  enum class Source {
    kLooseFolder,  ///< All of content/ is there from the start.
    kPack,         ///< Only the boot files are; the boot scene opens the expansion file.
  };

  EngineTest();
  ~EngineTest() override;

  /// Shuts down and starts afresh on the same data directory, as a new process would. Files added
  /// by `AddFile` and `AddScene` are there again; no scene is loaded.
  void Restart(Source source = Source::kLooseFolder);
  /// Shuts down, leaving the data directory complete. Only `Restart` may follow.
  void Shutdown();

  void AddFile(const std::string& path, const std::string& text);
  /// Adds scenes/NAME.yaml and puts it in the build list.
  void AddScene(const std::string& name, const std::string& yaml);
  /// Adds and loads a scene at once; its objects are awake and have not started.
  void LoadScene(const std::string& yaml, const std::string& name = "Test",
                 LoadMode mode = LoadMode::kAdditive);

  void Step(int frames = 1);
  void Run(float seconds);
  /// Steps until `done`; false when `maxSeconds` pass first.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& done, float maxSeconds = 10);

  /// By name or path in any loaded scene, active or not. Throws when there is none.
  static Object& Find(std::string_view nameOrPath);
  template <class T>
  static T& Get(std::string_view nameOrPath) {
    return *Handle<T>(Find(nameOrPath).GetComponent<T>());
  }

  /// The errors logged since the last call.
  std::vector<std::string> TakeErrors();
  /// The lines logged below error level since the last call.
  std::vector<std::string> TakeLog();

  FakeHeadset headset;
  FakeSystem system;
  float frameTime = 1.0f / 60;
  // These apply from the next `Restart`.
  uint64_t seed = 1;
  std::filesystem::path dataDirectory;
  /// The external storage; the build's own, which holds the pack, unless changed.
  std::filesystem::path storageRoot;

 private:
  struct Running;

  TemporaryDirectory temporaryDirectory_;
  std::unique_ptr<Running> running_;
  std::vector<std::pair<std::string, std::string>> files_;
  std::vector<std::string> scenes_;
  std::mutex logMutex_;
  std::vector<std::string> errors_;
  std::vector<std::string> log_;
};

}  // namespace lodestone
