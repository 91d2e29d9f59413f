#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

struct hb_buffer_t;
struct hb_font_t;

namespace lodestone {

/// Lengths are in ems.
struct ShapedGlyph {
  uint32_t index;
  int character;
  Vec2 offset;
  float advance;
};

/// One font file, and the shaping of text with it. For the main thread, except `file`.
class Typeface {
 public:
  /// The file of that name in the system's font folders, or null when it is not installed. It lives
  /// as long as the engine. Throws `ContentError` when it is no font.
  static const Typeface* Find(const std::string& fileName);

  explicit Typeface(std::filesystem::path file);
  ~Typeface();

  const std::filesystem::path& file() const { return file_; }
  bool Has(char32_t character) const;
  /// Appends the glyphs of `text[begin..end)`, which is of one script.
  void Shape(std::u32string_view text, size_t begin, size_t end,
             std::vector<ShapedGlyph>& out) const;

 private:
  std::filesystem::path file_;
  std::unique_ptr<hb_font_t, void (*)(hb_font_t*)> font_;
  std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> buffer_;
  float emsPerUnit_ = 0;
};

}  // namespace lodestone
