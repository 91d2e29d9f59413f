/*
 * Checks that the expansion file lies in the store's folder under the name built from the package
 * and its version. `GetExpansionFilePath` has to run before `GetMainOBBPath`, as it fills the two
 * statics that the name is made from.
 */
#include "engine/core/service.h"
#include "engine/device/devices.h"
#include "game/menus/main_menu.h"

namespace lodestone {
namespace {

namespace fs = std::filesystem;

// Sets the version back to 0, so the next check reads both values afresh.
const ShutdownHook kForgetPackage([] {
  MainMenu::CHECK_OBB::obb_package.clear();
  MainMenu::CHECK_OBB::obb_version = 0;
});

}  // namespace

bool MainMenu::CHECK_OBB::RunningOnAndroid() { return Devices::Get().storage.hasStore(); }

void MainMenu::CHECK_OBB::populateOBBData() {
  if (obb_version != 0) return;
  obb_package = Devices::Get().storage.packageName();
  obb_version = Devices::Get().storage.versionCode();
}

std::optional<fs::path> MainMenu::CHECK_OBB::GetExpansionFilePath() {
  if (!RunningOnAndroid()) return std::nullopt;
  populateOBBData();
  return Devices::Get().storage.expansionFolder();
}

fs::path MainMenu::CHECK_OBB::GetMainOBBPath(const std::optional<fs::path>& expansionFilePath) {
  if (!expansionFilePath) return "Bad expansion path";
  // Version 12 of com.example.game gives main.12.com.example.game.obb.
  return *expansionFilePath / fmt::format("main.{}.{}.obb", obb_version, obb_package);
}

bool MainMenu::CHECK_OBB::CheckOBBFileInstall() {
  const std::optional<fs::path> folder = GetExpansionFilePath();
  std::error_code unreadable;
  // False without a store, for a missing file and for a directory of that name; the error code
  // keeps a failed lookup from throwing.
  return folder && fs::is_regular_file(GetMainOBBPath(folder), unreadable);
}

}  // namespace lodestone
