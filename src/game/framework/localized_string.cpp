/*
 * Translates terms on demand and installs the hooks through which text gets its term, font and
 * settings. Text() reuses the cached translation until the language or the hash of MessageID
 * changes.
 */
#include "game/framework/localized_string.h"

#include "engine/text/font.h"
#include "engine/text/localisation.h"
#include "engine/text/text_renderer.h"
#include "game/framework/string_hash.h"

namespace lodestone {
namespace {

std::unique_ptr<TextTerm> TermOf(std::string_view text) {
  // A lone "~" names no term and stays ordinary text.
  if (text.size() < 2 || text.front() != LocalizedString::kTermMark) return nullptr;
  auto term = std::make_unique<LocalizedString>(std::string(text.substr(1)));
  term->CacheLocalString();
  return term;
}

Font* LanguageFont() {
  return GameController::Instance ? GameController::Instance->Font() : nullptr;
}

TextSettings* GameTextSettings() {
  return GameController::Instance ? GameController::Instance->TextSettings.get() : nullptr;
}

// The variable exists for its initialiser: the comma expression sets the hooks during static
// initialisation and yields true.
[[maybe_unused]] const bool kHooked = (textHooks = {TermOf, LanguageFont, GameTextSettings}, true);

}  // namespace

GameController::Language GameLanguage() {
  const GameController* game = GameController::Instance;
  return game ? game->LocalOptions.LocalLanguage : GameController::Language::kEnglish;
}

void LocalizedString::Read(const Node& node, Reader& /*reader*/) {
  Clear();
  if (!node.isNull()) MessageID = node.AsString();
}

LocalizedString* LocalizedString::Of(const TextRenderer& text) {
  return dynamic_cast<LocalizedString*>(text.term());
}

bool LocalizedString::IsUpToDate() const {
  return IsEmpty() ||
         (cached && langauge == GameLanguage() && StringHash(MessageID) == messageHash);
}

const std::string& LocalizedString::Text() {
  if (!IsUpToDate()) CacheLocalString();
  return localStr;
}

void LocalizedString::CacheLocalString() {
  cached = false;
  if (IsEmpty()) {
    localStr = "MessageID for localized string is empty";
    return;
  }
  // A menu pads its labels with spaces, terms included.
  const std::string_view term(MessageID.data(), MessageID.find_last_not_of(' ') + 1);
  // The lookup uses the trimmed term, but the hash below covers the padded MessageID, because that
  // is what IsUpToDate hashes. A MessageID of spaces alone gives an empty term, as npos + 1 wraps
  // to 0.
  localStr = Localisation::Get().Translate(term);
  langauge = GameLanguage();
  messageHash = StringHash(MessageID);
  // A missing term stays uncached, so each call of Text() looks it up again.
  cached = !localStr.empty();
  if (!cached) localStr = "Localized string ID " + MessageID + " is missing from spread sheet.";
}

void LocalizedString::Clear() {
  MessageID.clear();
  localStr.clear();
  messageHash = 0;
  cached = false;
}

}  // namespace lodestone
