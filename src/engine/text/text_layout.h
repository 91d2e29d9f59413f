#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace lodestone {

class Font;
class Typeface;

/// Which part of the text lies at the origin. Content spells these without the `k`.
enum class TextAlign { kLeft, kCenter, kRight };
enum class TextAnchor { kTop, kMiddle, kBottom };

struct TextFormat {
  /// The height of an em.
  float size = 0.1f;
  /// Text that would not fit is wrapped, and then made smaller. 0 leaves a side open.
  Vec2 box;
  bool wrap = true;
  TextAlign align = TextAlign::kCenter;
  TextAnchor anchor = TextAnchor::kMiddle;
  /// Both in ems.
  float lineHeight = 1.35f;
  float letterSpacing = 0;

  friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

struct PlacedGlyph {
  const Typeface* face;
  uint32_t index;  ///< In the face; 0 is its sign for a character it lacks.
  int character;   ///< The first one that this glyph stands for.
  Vec2 position;   ///< On the baseline.
};

/// Shaped text in the xy plane, to be read looking along z. It needs no display.
struct TextLayout {
  /// Lines break at "\n", at spaces and hyphens, and between Chinese or Japanese characters.
  void Set(std::string_view text, const Font& font, const TextFormat& format);
  void Clear();

  std::vector<PlacedGlyph> glyphs;  ///< Without the spaces.
  float size = 0;                   ///< Below the format's where the text had to shrink.
  int lines = 0;
  Vec2 min, max;
};

}  // namespace lodestone
