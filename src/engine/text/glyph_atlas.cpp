/*
 * Turns glyphs into distance fields on a worker thread and packs them into one texture. `Request`
 * posts a job the first time a glyph is asked for, the job leaves its field in `ready_`, and
 * `Collect` places the waiting fields and uploads the sheet. Only `ready_` is shared between the
 * threads, under `mutex_`; the glyph map and the sheet belong to the caller's side.
 */
#include "engine/text/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include "engine/core/log.h"
#include "engine/text/typeface.h"

namespace lodestone {
namespace {

constexpr int kSheetWidth = 2048;
constexpr int kFirstSheetHeight = 128;
constexpr int kLargestSheetHeight = 4096;

}  // namespace

class GlyphAtlas::Rasteriser {
 public:
  Rasteriser() {
    FT_Init_FreeType(&library_);
    // The field must reach as far as `kSpread` says, and this has to be set before the first glyph
    // is rendered.
    FT_Property_Set(library_, "bsdf", "spread", &kSpread);
  }
  ~Rasteriser() { FT_Done_FreeType(library_); }

  /// Empty when the glyph cannot be drawn.
  Field Render(const std::string& file, uint32_t index) {
    FT_Face face = Open(file);
    if (!face) return {};
    // A field derived from the picture takes a fraction of the time of one derived from the
    // outline, and is not upset by the overlapping strokes of Chinese characters.
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    FT_Error error = FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
    if (!error) error = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
    // A space has no outline to draw. It leaves here as an empty field, without being reported as
    // damaged.
    if (!error && (bitmap.width == 0 || bitmap.rows == 0)) return {};
    if (!error) error = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF);
    if (error) {
      Log::Error("{}: glyph {} is damaged", file, index);
      return {};
    }

    Field field;
    field.size = {bitmap.width, bitmap.rows};
    // `bitmap_top` is the height of the top row above the baseline. A top of 40 with 50 rows puts
    // the lower edge at -10.
    field.offset = Vec2(face->glyph->bitmap_left, face->glyph->bitmap_top - field.size.y);
    for (int y = 0; y < field.size.y; ++y) {
      const uint8_t* row = bitmap.buffer + y * bitmap.pitch;
      field.distances.insert(field.distances.end(), row, row + field.size.x);
    }
    return field;
  }

 private:
  FT_Face Open(const std::string& file) {
    // A file that fails stays in the map as null, so its error is logged once and its later glyphs
    // come out empty.
    const auto [entry, isNew] = faces_.try_emplace(file, nullptr);
    FT_Face& face = entry->second;
    if (isNew && (FT_New_Face(library_, file.c_str(), 0, &face) ||
                  FT_Set_Pixel_Sizes(face, 0, kPixelsPerEm))) {
      Log::Error("{}: the font is damaged", file);
      face = nullptr;
    }
    return face;
  }

  FT_Library library_ = nullptr;
  std::map<std::string, FT_Face> faces_;  // The library owns them.
};

GlyphAtlas::Sheet::Sheet() : Texture(kSheetWidth, kFirstSheetHeight) { repeats = false; }

bool GlyphAtlas::Sheet::Grow() {
  if (height() >= kLargestSheetHeight) return false;
  // The width stays the same, so pixels copied back to the start keep their coordinates, and
  // glyphs placed earlier remain valid.
  const std::vector<Pixel> old(pixels().begin(), pixels().end());
  Resize(width(), 2 * height());
  std::ranges::copy(old, pixels().begin());
  return true;
}

GlyphAtlas::GlyphAtlas() = default;
GlyphAtlas::~GlyphAtlas() = default;

const GlyphAtlas::Glyph* GlyphAtlas::Request(const Typeface& face, uint32_t index) {
  const Key key(&face, index);
  // An entry without a value marks a glyph that is still being made, which keeps it from being
  // posted twice. Entries are not erased, and map nodes do not move, so a returned pointer lasts
  // as long as the atlas.
  const auto [entry, isNew] = glyphs_.try_emplace(key);
  if (isNew) {
    worker_.Post([this, key, file = face.file().string()] {
      if (!rasteriser_) rasteriser_ = std::make_unique<Rasteriser>();
      Field field = rasteriser_->Render(file, key.second);
      field.key = key;
      const std::lock_guard lock(mutex_);
      ready_.push_back(std::move(field));
    });
  }
  return entry->second ? &*entry->second : nullptr;
}

void GlyphAtlas::Collect(bool wait) {
  // Comes before the lock: a job needs the mutex to deliver its field, so waiting while holding it
  // would never end.
  if (wait) worker_.Wait();
  const std::lock_guard lock(mutex_);
  for (const Field& field : ready_) glyphs_[field.key] = Place(field);
  if (!ready_.empty()) sheet_.Upload();
  ready_.clear();
}

GlyphAtlas::Glyph GlyphAtlas::Place(const Field& field) {
  if (cursor_.x + field.size.x > sheet_.width()) {
    cursor_ = {0, cursor_.y + rowHeight_};
    rowHeight_ = 0;
  }
  while (cursor_.y + field.size.y > sheet_.height() || field.size.x > sheet_.width()) {
    if (sheet_.Grow()) continue;
    Log::Warning("there is no room for another glyph");
    // The empty glyph still counts as made, so a full sheet leaves a gap in a text instead of
    // holding it back.
    return {};
  }

  const uint8_t* distance = field.distances.data();
  // The field starts with its top row, while y grows upwards in the sheet: three rows go to y 2, 1
  // and 0 above the cursor.
  for (int y = field.size.y - 1; y >= 0; --y) {
    Pixel* row = &sheet_.pixels()[(cursor_.y + y) * sheet_.width() + cursor_.x];
    for (int x = 0; x < field.size.x; ++x) row[x].r = *distance++;
  }
  const Glyph glyph{cursor_, field.size, field.offset};
  cursor_.x += field.size.x;
  rowHeight_ = std::max(rowHeight_, field.size.y);
  return glyph;
}

}  // namespace lodestone
