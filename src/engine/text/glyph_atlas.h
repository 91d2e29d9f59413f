#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/service.h"
#include "engine/core/worker.h"
#include "engine/render/texture.h"

namespace lodestone {

class Typeface;

/// The distance fields of the glyphs drawn so far, in the red channel of one texture that grows.
/// They are made on a thread of their own; nothing is made until something is drawn.
class GlyphAtlas final : public Service {
 public:
  static constexpr int kPixelsPerEm = 56;
  /// How many pixels the field reaches to each side of an outline.
  static constexpr int kSpread = 7;

  /// In pixels. The size is zero for a glyph without a picture.
  struct Glyph {
    Vec2 corner;  ///< The lower left one, in the texture.
    Vec2 size;
    Vec2 offset;  ///< From the pen to that corner.
  };

  static GlyphAtlas& Get() { return GetService<GlyphAtlas>(); }
  GlyphAtlas();
  ~GlyphAtlas() override;

  /// Null until the glyph has been made and collected. The first call sets that going.
  const Glyph* Request(const Typeface& face, uint32_t index);
  /// Takes in the glyphs that are ready; with `wait`, all that were asked for.
  void Collect(bool wait);
  const Texture& texture() const { return sheet_; }

 private:
  class Rasteriser;
  using Key = std::pair<const Typeface*, uint32_t>;

  struct Field {
    Key key;
    glm::ivec2 size;
    Vec2 offset;
    std::vector<uint8_t> distances;  // Top row first.
  };
  class Sheet final : public Texture {
   public:
    Sheet();
    /// Doubles the height, up to room for about two thousand Chinese characters.
    bool Grow();
  };

  Glyph Place(const Field& field);

  std::map<Key, std::optional<Glyph>> glyphs_;
  Sheet sheet_;
  // Glyphs fill the sheet in rows.
  glm::ivec2 cursor_;
  int rowHeight_ = 0;

  std::mutex mutex_;
  std::vector<Field> ready_;
  std::unique_ptr<Rasteriser> rasteriser_;  // The worker's alone.
  Worker worker_;                           // Last, so that it stops first.
};

}  // namespace lodestone
