/*
 * Checks in Awake whether the expansion file is present, asks the store for it if not, and in both
 * cases leaves the rest to loadLevel. That routine polls until the file has a path, then opens it
 * and loads the game.
 */
#include "game/framework/obb_downloader.h"

#include "engine/content/scenes.h"
#include "engine/device/devices.h"

namespace lodestone {
namespace {

constexpr float kPollInterval = 0.5f;
constexpr int kFirstGameScene = 1;

}  // namespace

LODESTONE_REGISTER(OBBDownloader);

void OBBDownloader::Describe(Type<OBBDownloader>& type) { type.Method("log", &OBBDownloader::log); }

void OBBDownloader::log(std::string_view t) { Report(Log::Level::kInfo, t); }

void OBBDownloader::Report(Log::Level level, std::string_view line) {
  logtxt.append(line).push_back('\n');
  Log::Write(level, fmt::format("MYLOG {}", line));
}

void OBBDownloader::Awake() {
  Storage& storage = Devices::Get().storage;
  if (!storage.hasStore()) return Report(Log::Level::kError, "Not running on android.");
  const auto folder = storage.expansionFolder();
  if (!folder) return Report(Log::Level::kError, "External storage is not available!");
  expPath = folder->string();

  const auto mainFile = storage.mainExpansionFile();
  // The exchange lets this report, and the start for a file already present, happen once per
  // component.
  if (!std::exchange(alreadyLogged, true)) {
    log("expPath = " + expPath);
    if (mainFile) {
      log("OBB File esists! Main = " + mainFile->string());
      StartRoutine(loadLevel());
    } else {
      Report(Log::Level::kWarning, "mainPath is NULL, OBB File is missing");
    }
  }
  if (!mainFile) {
    log("Downling OBB File");
    storage.FetchExpansionFiles();
    StartRoutine(loadLevel());
  }
}

Routine OBBDownloader::loadLevel() {
  Storage& storage = Devices::Get().storage;
  std::optional<std::filesystem::path> mainFile;
  while (!mainFile) {
    // The wait precedes the first check, so even a file already in place costs half a second.
    co_await Seconds(kPollInterval);
    mainFile = storage.mainExpansionFile();
    log("Waiting OBB Download to complete");
  }
  // Several routines may be waiting; the first to get here opens the file and the others stop.
  if (std::exchange(downloadStarted, true)) co_return;

  log("Loading asset bundle from: file://" + mainFile->string());
  if (const std::optional<std::string> error = storage.OpenExpansionFile(*mainFile)) {
    // After a failed opening no scene is loaded, and the error remains in logtxt.
    Report(Log::Level::kError, "wwww error " + *error);
  } else {
    Scenes::Get().Load(kFirstGameScene);
  }
}

}  // namespace lodestone
