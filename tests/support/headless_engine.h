#pragma once

#include "desktop/analytics_file.h"
#include "desktop/desktop_storage.h"
#include "desktop/file_preferences.h"
#include "engine/core/engine.h"
#include "support/fake_devices.h"
#include "support/temporary_directory.h"

namespace lodestone {

/// For benchmarks and fuzzing: an engine as the program starts it, before the boot scene loads,
/// with a scripted headset and an empty data directory.
struct HeadlessEngine {
  HeadlessEngine() { storage.MountBootFiles(); }

  /// Does at once what the boot scene would.
  void OpenPack() { storage.OpenExpansionFile(storage.mainExpansionFile().value()); }

  TemporaryDirectory data;
  FakeHeadset headset;
  FakeSystem system;
  DesktopStorage storage{data.path(), DesktopStorage::ProgramDirectory() / "storage"};
  FilePreferences preferences{data.path() / "preferences.json"};
  AnalyticsFile analytics{data.path() / "analytics.jsonl"};
  Devices devices{headset, preferences, storage, analytics, system};
  Engine engine{devices, {}};
};

}  // namespace lodestone
