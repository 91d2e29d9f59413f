/*
 * Works out where the expansion files should lie from what a `Storage` reports, passing up an
 * empty result when the external storage or the file is missing, and reaches the running engine's
 * devices.
 */
#include "engine/device/devices.h"

#include <fmt/core.h>

#include "engine/core/engine.h"

namespace lodestone {
namespace {

std::optional<std::filesystem::path> ExpansionFile(const Storage& storage, std::string_view kind) {
  const std::optional<std::filesystem::path> folder = storage.expansionFolder();
  if (!folder) return std::nullopt;
  // Kind "main", version 12 and package "a.b" give main.12.a.b.obb.
  std::filesystem::path file =
      *folder / fmt::format("{}.{}.{}.obb", kind, storage.versionCode(), storage.packageName());
  std::error_code error;
  // With an error code the call does not throw, so a path that cannot be queried counts as a
  // missing file.
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  return file;
}

}  // namespace

Devices& Devices::Get() { return Engine::Get().devices(); }

std::optional<std::filesystem::path> Storage::expansionFolder() const {
  const std::optional<std::filesystem::path> root = externalRoot();
  if (!root) return std::nullopt;
  return *root / "Android" / "obb" / packageName();
}

std::optional<std::filesystem::path> Storage::mainExpansionFile() const {
  return ExpansionFile(*this, "main");
}

std::optional<std::filesystem::path> Storage::patchExpansionFile() const {
  return ExpansionFile(*this, "patch");
}

}  // namespace lodestone
