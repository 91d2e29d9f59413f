/*
 * Builds the engine with its devices, replaces it on `Restart`, and steps it frame by frame. Added
 * files and scene names are kept in the fixture and not in the engine, so each new engine gets
 * them again. Log lines are sorted into errors and the rest; errors still held at destruction fail
 * the test.
 */
#include "support/engine_test.h"

#include "desktop/analytics_file.h"
#include "desktop/desktop_storage.h"
#include "desktop/file_preferences.h"
#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "engine/core/world.h"
#include "support/paths.h"

namespace lodestone {
namespace {

// Searches depth first. If an object has the name but not the rest of the path below it, the
// search goes on, so "A/B" can find B under a second A.
Object* FindBelow(std::span<Object* const> objects, std::string_view name, std::string_view rest) {
  for (Object* object : objects) {
    Object* found = object->name() == name ? object->Find(rest) : nullptr;
    if (!found) found = FindBelow(object->children(), name, rest);
    if (found) return found;
  }
  return nullptr;
}

}  // namespace

// The order of the members matters: the engine comes last, so it is built on finished devices and
// destroyed before them.
struct EngineTest::Running {
  explicit Running(EngineTest& test)
      : storage(test.dataDirectory, test.storageRoot),
        preferences(test.dataDirectory / "preferences.json"),
        analytics(test.dataDirectory / "analytics.jsonl"),
        devices{test.headset, preferences, storage, analytics, test.system},
        engine(devices, {.seed = test.seed}) {}

  DesktopStorage storage;
  FilePreferences preferences;
  AnalyticsFile analytics;
  Devices devices;
  Engine engine;
};

EngineTest::EngineTest() : storageRoot(DesktopStorage::ProgramDirectory() / "storage") {
  dataDirectory = temporaryDirectory_.path() / "data";
  // Set before `Restart`, so that errors from the first start are caught too.
  Log::SetSink([this](Log::Level level, std::string_view line) {
    // Guards both lists against a `Take` call on another thread.
    const std::lock_guard lock(logMutex_);
    (level == Log::Level::kError ? errors_ : log_).emplace_back(line);
  });
  Restart();
}

EngineTest::~EngineTest() {
  // Shuts down while the sink still records, so errors logged on the way out also fail the test.
  Shutdown();
  Log::SetSink({});
  SetWriteFault({});
  for (const std::string& error : errors_) ADD_FAILURE() << "logged: " << error;
}

void EngineTest::Restart(Source source) {
  // The old engine must go first; the assignment alone would build the new one while the old still
  // ran.
  Shutdown();
  running_ = std::make_unique<Running>(*this);
  if (source == Source::kPack) {
    running_->storage.MountBootFiles();
  } else {
    running_->storage.MountLooseContent(SourceDirectory() / "content");
  }
  // Comes after mounting, since the new content starts without the files that tests added.
  for (const auto& [path, text] : files_) Content::Get().AddFile(path, text);
  for (const std::string& name : scenes_) Scenes::Get().AddToBuildList(name);
}

void EngineTest::Shutdown() { running_.reset(); }

void EngineTest::AddFile(const std::string& path, const std::string& text) {
  files_.emplace_back(path, text);
  Content::Get().AddFile(path, text);
}

void EngineTest::AddScene(const std::string& name, const std::string& yaml) {
  AddFile("scenes/" + name + ".yaml", yaml);
  scenes_.push_back(name);
  Scenes::Get().AddToBuildList(name);
}

void EngineTest::LoadScene(const std::string& yaml, const std::string& name, LoadMode mode) {
  // The scene is also remembered, so after `Restart` it can be loaded again by name.
  AddScene(name, yaml);
  if (!Scenes::Get().LoadNow(name, mode)) throw std::runtime_error("the scene did not load");
}

void EngineTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) running_->engine.Frame(frameTime);
}

// Rounds to whole frames: at 1/60 s a frame, 0.5 s is 30 frames even if the division gives
// slightly less.
void EngineTest::Run(float seconds) { Step(static_cast<int>(std::lround(seconds / frameTime))); }

bool EngineTest::RunUntil(const std::function<bool()>& done, float maxSeconds) {
  // `done` is tested before the first frame and once more after the last, so a limit of 0 still
  // tests it once.
  for (float elapsed = 0; !done(); elapsed += frameTime) {
    if (elapsed >= maxSeconds) return false;
    Step();
  }
  return true;
}

Object& EngineTest::Find(std::string_view nameOrPath) {
  std::string_view rest = nameOrPath;
  const std::string_view name = TakeUntil(rest, '/');
  const World& world = World::Get();
  // Ordinary scenes come before the persistent one, so an object of the level wins over a
  // persistent one of the same name.
  for (const Scene* scene : world.scenes()) {
    if (Object* found = FindBelow(scene->roots(), name, rest)) return *found;
  }
  if (Object* found = FindBelow(world.persistentScene().roots(), name, rest)) return *found;
  throw std::runtime_error(fmt::format("there is no object \"{}\"", nameOrPath));
}

std::vector<std::string> EngineTest::TakeErrors() {
  const std::lock_guard lock(logMutex_);
  // Leaves the list empty, so errors taken here no longer fail the test in the destructor.
  return std::exchange(errors_, {});
}

std::vector<std::string> EngineTest::TakeLog() {
  const std::lock_guard lock(logMutex_);
  return std::exchange(log_, {});
}

}  // namespace lodestone
