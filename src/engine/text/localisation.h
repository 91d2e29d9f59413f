#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"
#include "engine/core/service.h"

namespace lodestone {

/// Translations into one language, in a file texts/LANGUAGE/ANY_NAME.yaml: a map from term to text.
/// LANGUAGE is a code in lower case, such as `de` or `fr-ca`.
class TextTable final : public Asset {
 public:
  static void Describe(Type<TextTable>& type) { type.Folder("texts"); }
  void Read(const Node& node, Reader& reader);

  std::map<std::string, std::string, std::less<>> texts;
};

/// Looks terms up in the current language. Only the files of languages that are asked are read.
class Localisation final : public Service {
 public:
  static constexpr std::string_view kBaseLanguage = "en-us";
  static Localisation& Get() { return GetService<Localisation>(); }

  /// The code as it was set. Letter case does not matter.
  const std::string& language() const { return language_; }
  void SetLanguage(std::string_view code);

  /// A regional language ("fr-ca") lists only what it says differently, and leaves the rest to the
  /// plain one ("fr"); what that lacks comes from `kBaseLanguage`. Empty for an unknown term.
  std::string_view Translate(std::string_view term);

 private:
  void LoadTables();

  std::string language_{kBaseLanguage};
  std::vector<Handle<TextTable>> tables_;  // In the order they are asked.
};

}  // namespace lodestone
