/*
 * Runs a whole engine on fake devices, with preferences, analytics and data in folders beside the
 * running program. Members are built in the order they stand: storage before the files inside its
 * data directory, devices before the engine that uses them.
 */
#pragma once

#include "desktop/analytics_file.h"
#include "desktop/desktop_storage.h"
#include "desktop/file_preferences.h"
#include "engine/core/engine.h"
#include "support/fake_devices.h"

namespace lodestone {

/// A headless engine with no scene, on the boot files' settings.
struct BenchEngine {
  BenchEngine() { storage.MountBootFiles(); }

  FakeHeadset headset;
  FakeSystem system;
  DesktopStorage storage{DesktopStorage::ProgramDirectory() / "bench-data",
                         DesktopStorage::ProgramDirectory() / "storage"};
  FilePreferences preferences{storage.dataDirectory() / "preferences.json"};
  AnalyticsFile analytics{storage.dataDirectory() / "analytics.jsonl"};
  Devices devices{headset, preferences, storage, analytics, system};
  Engine engine{devices, {}};
};

}  // namespace lodestone
