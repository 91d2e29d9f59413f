#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace lodestone {

class Font;
class TextRenderer;
class TextSettings;

/// Stands for a text that can change by itself, such as a translation.
class TextTerm {
 public:
  virtual ~TextTerm() = default;
  /// Asked in every frame in which the text is shown.
  virtual const std::string& Text() = 0;
};

/// Where a game reaches into every `TextRenderer`. Any hook may be null, or give null.
struct TextHooks {
  /// The term that a newly set text stands for.
  std::unique_ptr<TextTerm> (*termOf)(std::string_view text) = nullptr;
  /// The font of texts that have none of their own.
  Font* (*font)() = nullptr;
  /// Used when the content has no `TextSettings::kPath`.
  TextSettings* (*settings)() = nullptr;
};

inline constinit TextHooks textHooks;

}  // namespace lodestone
