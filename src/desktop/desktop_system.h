#pragma once

#include "desktop/quit_screen.h"
#include "engine/device/devices.h"

namespace lodestone {

/// Reads a POSIX locale name such as "fr_CA.UTF-8". Nothing for one that names no language.
std::optional<Locale> ParseLocale(std::string_view name);

class DesktopSystem final : public System {
 public:
  /// An empty `localeName` takes the environment's.
  DesktopSystem(std::string localeName, std::filesystem::path dataDirectory);

  static std::string_view version();

  std::optional<Locale> locale() const override { return ParseLocale(localeName_); }
  std::string appVersion() const override { return std::string(version()); }
  void ShowQuitConfirmation() override { quitScreen.Open(); }
  /// Writes the page into the data directory and hands it to the desktop's viewer.
  void ShowDataPrivacyPage() override;

  QuitScreen quitScreen;

 private:
  std::string localeName_;
  std::filesystem::path dataDirectory_;
};

}  // namespace lodestone
