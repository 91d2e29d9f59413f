#include "engine/text/text_layout.h"

#include <algorithm>

#include "engine/text/font.h"
#include "engine/text/typeface.h"
#include "engine/text/utf8.h"

namespace lodestone {
namespace {

/// How far the middle of a line lies above its baseline, in ems.
constexpr float kMiddleAboveBaseline = 0.35f;
constexpr float kShrinkStep = 0.95f;
constexpr int kMaxShrinkSteps = 40;

bool IsBlank(char32_t c) { return c == U' ' || c == U'\n' || c == U'\u3000'; }

/// Chinese and Japanese are written without spaces. Korean has them.
bool IsUnspaced(char32_t c) { return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF); }

bool MayBreakBetween(char32_t before, char32_t after) {
  constexpr std::u32string_view kNeverStartLine =
      U"、。，．・：；！？）」』》ー…々っゃゅょッャュョァィゥェォ,.:;!?)";
  constexpr std::u32string_view kNeverEndLine = U"（「『《(";
  if (IsBlank(after) || kNeverStartLine.find(after) != kNeverStartLine.npos) return false;
  if (kNeverEndLine.find(before) != kNeverEndLine.npos) return false;
  return IsBlank(before) || before == U'-' || IsUnspaced(before) || IsUnspaced(after);
}

/// A combining mark or a joiner, which must be shaped together with what it follows.
bool IsAttached(char32_t c) { return (c >= 0x300 && c <= 0x36F) || c == 0x200C || c == 0x200D; }

const Typeface* FaceFor(char32_t character, const Font& font) {
  const auto faces = font.faces();
  const auto found = std::ranges::find_if(faces, [&](auto* face) { return face->Has(character); });
  return found != faces.end() ? *found : faces.front();
}

/// Glyphs `begin` to `end`, with its width in ems up to the last one that is not blank.
struct Line {
  size_t begin, end;
  float width;
};

/// A text on its way to a layout. One is kept, so that a changing text allocates nothing.
class Typesetter {
 public:
  void Shape(std::string_view text, const Font& font, float letterSpacing) {
    DecodeUtf8(text, characters_);
    glyphs_.clear();
    faces_.clear();
    for (size_t begin = 0, end = 0; begin < characters_.size(); begin = end) {
      const Typeface* face = FaceFor(characters_[begin], font);
      const auto continues = [&](char32_t c) { return IsAttached(c) || FaceFor(c, font) == face; };
      do ++end;
      while (end < characters_.size() && continues(characters_[end]));
      face->Shape(characters_, begin, end, glyphs_);
      faces_.resize(glyphs_.size(), face);
    }
    // Only between clusters: the glyphs of one belong together.
    for (size_t i = 0; i + 1 < glyphs_.size(); ++i) {
      if (glyphs_[i + 1].character != glyphs_[i].character) glyphs_[i].advance += letterSpacing;
    }
  }

  /// Gives the size of the text in ems. A word longer than `maxWidth` sticks out.
  Vec2 BreakLines(float maxWidth, float lineHeight) {
    lines_.clear();
    float widest = 0;
    for (size_t begin = 0; begin < glyphs_.size(); begin = lines_.back().end) {
      lines_.push_back(LineFrom(begin, maxWidth));
      widest = std::max(widest, lines_.back().width);
    }
    return {widest, static_cast<float>(lines_.size()) * lineHeight};
  }

  /// `layout` has its size and its corners by now.
  void Place(const TextFormat& format, TextLayout& layout) const {
    layout.lines = static_cast<int>(lines_.size());
    float baseline = layout.max.y / layout.size - format.lineHeight / 2 - kMiddleAboveBaseline;
    for (const Line& line : lines_) {
      Vec2 pen(-line.width * static_cast<float>(format.align) / 2, baseline);
      for (size_t i = line.begin; i < line.end; ++i) {
        const ShapedGlyph& glyph = glyphs_[i];
        if (!IsBlank(CharacterOf(i))) {
          layout.glyphs.push_back(
              {faces_[i], glyph.index, glyph.character, (pen + glyph.offset) * layout.size});
        }
        pen.x += glyph.advance;
      }
      baseline -= format.lineHeight;
    }
  }

 private:
  char32_t CharacterOf(size_t glyph) const { return characters_[glyphs_[glyph].character]; }

  bool MayBreakBefore(size_t glyph) const {
    const int character = glyphs_[glyph].character;
    return character != glyphs_[glyph - 1].character &&
           MayBreakBetween(characters_[character - 1], characters_[character]);
  }

  Line LineFrom(size_t begin, float maxWidth) const {
    Line line{begin, glyphs_.size(), 0};
    Line toLastBreak{begin, begin, 0};
    float pen = 0;
    for (size_t i = begin; i < glyphs_.size(); ++i) {
      if (CharacterOf(i) == U'\n') return {begin, i + 1, line.width};
      if (i > begin && MayBreakBefore(i)) toLastBreak = {begin, i, line.width};
      pen += glyphs_[i].advance;
      if (IsBlank(CharacterOf(i))) continue;
      if (pen > maxWidth && toLastBreak.end > begin) return toLastBreak;
      line.width = pen;
    }
    return line;
  }

  std::u32string characters_;
  std::vector<ShapedGlyph> glyphs_;
  std::vector<const Typeface*> faces_;  // Of each glyph.
  std::vector<Line> lines_;
};

}  // namespace

void TextLayout::Set(std::string_view text, const Font& font, const TextFormat& format) {
  Clear();
  if (format.size <= 0) return;
  static Typesetter typesetter;
  typesetter.Shape(text, font, format.letterSpacing);

  const Vec2 room(format.box.x > 0 ? format.box.x : kInfinity,
                  format.box.y > 0 ? format.box.y : kInfinity);
  Vec2 extent;
  size = format.size;
  for (int step = 0;; ++step, size *= kShrinkStep) {
    const float maxWidth = format.wrap ? room.x / size : kInfinity;
    extent = typesetter.BreakLines(maxWidth, format.lineHeight) * size;
    if ((extent.x <= room.x && extent.y <= room.y) || step == kMaxShrinkSteps) break;
  }

  // Both enumerations count in halves of the text's extent.
  min.x = -extent.x * static_cast<float>(format.align) / 2;
  max.y = extent.y * static_cast<float>(format.anchor) / 2;
  max.x = min.x + extent.x;
  min.y = max.y - extent.y;
  typesetter.Place(format, *this);
}

void TextLayout::Clear() {
  glyphs.clear();
  size = 0;
  lines = 0;
  min = max = Vec2();
}

}  // namespace lodestone
