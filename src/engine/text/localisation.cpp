/*
 * Finds the text for a term by asking the tables of the current language in order of preference.
 * `LoadTables` fills that list when the language is set, or at the first `Translate` if it never
 * was.
 */
#include "engine/text/localisation.h"

#include <algorithm>
#include <cctype>

#include "engine/content/content.h"

namespace lodestone {

LODESTONE_REGISTER(TextTable);

void TextTable::Read(const Node& node, Reader& /*reader*/) {
  for (const Node& entry : node.AsMap()) {
    if (entry.AsString().empty()) entry.Fail("a translation cannot be empty");
    // The first text for a term stays if the term comes again.
    texts.emplace(entry.key, entry.AsString());
  }
}

void Localisation::SetLanguage(std::string_view code) {
  language_ = code;
  LoadTables();
}

std::string_view Localisation::Translate(std::string_view term) {
  if (tables_.empty()) LoadTables();
  for (const Handle<TextTable>& table : tables_) {
    if (const auto found = table->texts.find(term); found != table->texts.end()) {
      return found->second;
    }
  }
  return {};
}

void Localisation::LoadTables() {
  std::string code = language_;
  std::ranges::transform(code, code.begin(), [](unsigned char c) { return std::tolower(c); });
  // "fr-CA" gives "fr-ca", "fr" and "en-us". A code without a hyphen comes twice, which does not
  // alter the answers, as the first match wins.
  const std::string chain[] = {code, code.substr(0, code.find('-')), std::string(kBaseLanguage)};

  tables_.clear();
  const std::vector<std::string> files = Content::Get().List("texts");
  for (const std::string& language : chain) {
    // The closing slash keeps "fr" from matching the files of "fr-ca".
    const std::string folder = "texts/" + language + "/";
    for (const std::string& file : files) {
      if (!file.starts_with(folder)) continue;
      if (TextTable* table = LoadAsset<TextTable>(file)) tables_.emplace_back(table);
    }
  }
}

}  // namespace lodestone
