/*
 * Turns the device's locale into the game's language and that language into a font. SetLanguage
 * reads the locale as a code, falls back to en-us if the code is not served, and gives the result
 * to the localisation tables and, as a Language, to LocalOptions. Font() then looks that value up
 * in the array that InitFonts must have filled beforehand. The tables here share the order of
 * Language.
 */
#include <algorithm>

#include "engine/core/strings.h"
#include "engine/device/devices.h"
#include "engine/text/font.h"
#include "engine/text/localisation.h"
#include "game/framework/game_controller.h"

namespace lodestone {
namespace {

using Language = GameController::Language;

constexpr std::string_view kEnglishCode = "en-us";

/// By `Language`. The credits have none.
constexpr std::array<std::string_view, GameController::kLanguageCount> kCodes = {
    kEnglishCode, "es-mx", "en-GB", "fr-CA", "de", "es", "fr",
    "zh",         "ko",    "ja",    "",      "it", "ru", "hi"};

/// A locale is served when its code is `code` or contains `prefix`.
struct SupportedLocale {
  std::string_view code, prefix;
};
constexpr SupportedLocale kSupportedLocales[] = {
    {"en-us", ""}, {"en-GB", "en"}, {"fr", ""},   {"fr-ca", "fr"}, {"es", ""},  {"es-mx", "es"},
    {"de", "de"},  {"ko", "ko"},    {"zh", "zh"}, {"ja", "ja"},    {"it", "it"}};

// The comparison is case-sensitive, so the "ERROR" of GetSystemLanguage matches nothing and ends
// up as English, as do "ru" and "hi". An empty prefix has to be excluded because find locates an
// empty string in any code.
bool IsSupported(std::string_view code) {
  return std::ranges::any_of(kSupportedLocales, [&](const SupportedLocale& locale) {
    return code == locale.code || (!locale.prefix.empty() && code.find(locale.prefix) != code.npos);
  });
}

// A negative value becomes a huge size_t and so counts as out of range too.
size_t IndexOrEnglish(Language language) {
  const auto index = static_cast<size_t>(language);
  return index < GameController::kLanguageCount ? index : static_cast<size_t>(Language::kEnglish);
}

}  // namespace

const std::array<std::string_view, GameController::kLanguageCount> GameController::LanguageNames = {
    "English", "MXSpanish", "UKEnglish", "CanFrench", "German",  "Spanish", "French",
    "Chinese", "Korean",    "Japanese",  "Credits",   "Italian", "Russian", "Hindi"};

std::string GameController::GetSystemLanguage() {
  const std::optional<Locale> locale = Devices::Get().system.locale();
  if (!locale) return "ERROR";
  if (locale->language == "en") return locale->country == "GBR" ? "en-GB" : "en-us";
  if (locale->language == "fr" && locale->country == "CAN") return "fr-ca";
  if (locale->language == "es" && locale->country == "MEX") return "es-mx";
  return locale->language;
}

Language GameController::LangISOCodeToEnum(std::string_view code) {
  for (size_t i = 0; i < kCodes.size(); ++i) {
    // Case is ignored because the spellings differ: "fr-ca" from GetSystemLanguage has to match
    // "fr-CA" at index 3. Without the test for empty, an empty code would match the entry of the
    // credits.
    if (!code.empty() && EqualIgnoringCase(code, kCodes[i])) return static_cast<Language>(i);
  }
  return Language::kEnglish;
}

std::string_view GameController::LangEnumToISOCode(Language language) {
  const std::string_view code = kCodes[IndexOrEnglish(language)];
  return code.empty() ? kEnglishCode : code;
}

void GameController::SetLanguage() {
  std::string code = GetSystemLanguage();
  if (!IsSupported(code)) code = kEnglishCode;
  Localisation::Get().SetLanguage(code);
  lastLang = LocalOptions.LocalLanguage = LangISOCodeToEnum(code);
}

void GameController::InitFonts() {
  // Listed by Language and not by field order, since Font() indexes with the enum value.
  fonts = {FontEnglish,      FontSpanishMexico, FontUKEnglish, FontCanadianFrench, FontGerman,
           FontSpanishSpain, FontFrench,        FontChinese,   FontKorean,         FontJapanese,
           FontCredits,      FontItalian,       FontRussian,   FontHindi};
}

Font* GameController::Font() const { return fonts[IndexOrEnglish(LocalOptions.LocalLanguage)]; }

}  // namespace lodestone
