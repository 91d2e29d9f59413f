/*
 * Supplies the player's locale and shows the privacy page. The locale's name comes from the caller
 * or else from the environment, and is split into a language and a three-letter country. The page
 * is written into the data directory and handed to the desktop's own viewer.
 */
#include "desktop/desktop_system.h"

#include <spawn.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace lodestone {
namespace {

constexpr std::string_view kPrivacyPage = R"(<!doctype html>
<meta charset="utf-8">
<title>Lodestone: your data</title>
<body style="font: 18px/1.5 sans-serif; max-width: 36em; margin: 3em auto">
<h1>Your data</h1>
<p>Lodestone sends nothing anywhere. It does not use the network.</p>
<p>Beside this page it keeps your options, your saved games and a file called
<code>analytics.jsonl</code>. That file has one line for each of these events: the first start of the
game, the start and the end of a level with the time it took, and each death with its place and the
last checkpoint. Every line also holds the version of the game.</p>
<p>You can read the file in any text editor, and delete it whenever you like.</p>
)";

/// The countries that have a say in the choice of language, and the commonest others.
std::string_view ThreeLetterCountry(std::string_view twoLetters) {
  constexpr std::pair<std::string_view, std::string_view> kCountries[] = {
      {"AR", "ARG"}, {"AT", "AUT"}, {"AU", "AUS"}, {"BE", "BEL"}, {"BR", "BRA"}, {"CA", "CAN"},
      {"CH", "CHE"}, {"CN", "CHN"}, {"DE", "DEU"}, {"ES", "ESP"}, {"FR", "FRA"}, {"GB", "GBR"},
      {"HK", "HKG"}, {"IE", "IRL"}, {"IN", "IND"}, {"IT", "ITA"}, {"JP", "JPN"}, {"KR", "KOR"},
      {"MX", "MEX"}, {"NZ", "NZL"}, {"RU", "RUS"}, {"TW", "TWN"}, {"US", "USA"}};
  for (const auto& [two, three] : kCountries) {
    if (two == twoLetters) return three;
  }
  // An unlisted country gives an empty text, so the locale still keeps its language.
  return {};
}

// Takes the first variable that is set and not empty, in the order POSIX gives them: LC_ALL
// overrides the rest and LANG is the fallback.
std::string EnvironmentLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return {};
}

}  // namespace

// Cuts off the encoding or variant first, then splits at the underscore: "de_AT.UTF-8" becomes
// "de" and "AUT". Names such as "C" or "POSIX" have no two-letter language and give nothing.
std::optional<Locale> ParseLocale(std::string_view name) {
  name = name.substr(0, name.find_first_of(".@"));
  const std::string_view language = TakeUntil(name, '_');
  if (language.size() != 2) return std::nullopt;
  return Locale{std::string(language), std::string(ThreeLetterCountry(name))};
}

DesktopSystem::DesktopSystem(std::string localeName, std::filesystem::path dataDirectory)
    : localeName_(localeName.empty() ? EnvironmentLocale() : std::move(localeName)),
      dataDirectory_(std::move(dataDirectory)) {}

std::string_view DesktopSystem::version() { return "1.0.0"; }

void DesktopSystem::ShowDataPrivacyPage() {
  // Made absolute so that the path means the same to the viewer and to a user who reads it in the
  // log.
  std::string page = std::filesystem::absolute(dataDirectory_ / "privacy.html");
  if (const std::error_code error = WriteFileAtomically(page, kPrivacyPage)) {
    return Log::Error("cannot write {}: {}", page, error.message());
  }
  std::string viewer = "xdg-open";
  // The list must end with a null pointer, and its type asks for writable text, which is why both
  // strings are not const.
  char* const arguments[] = {viewer.data(), page.data(), nullptr};
  // Does not wait for the viewer: zero means only that it was started.
  if (posix_spawnp(nullptr, viewer.c_str(), nullptr, nullptr, arguments, environ) != 0) {
    Log::Warning("found no viewer for the data-privacy page; it is {}", page);
  }
}

}  // namespace lodestone
