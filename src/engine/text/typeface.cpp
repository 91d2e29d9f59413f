/*
 * Finds font files by name in the system's font folders and shapes text with them through
 * HarfBuzz. A lookup goes to a service that lists the folders when it is constructed and opens a
 * font only when it is first asked for. Each typeface holds a HarfBuzz font and one buffer, which
 * shaping fills, shapes and reads back, turning font units into ems.
 */
#include "engine/text/typeface.h"

#include <hb.h>

#include <cstdlib>
#include <map>

#include "engine/core/node.h"
#include "engine/core/service.h"

namespace lodestone {
namespace {

namespace fs = std::filesystem;

/// The user's own folder first, as on any freedesktop system.
std::vector<fs::path> FontFolders() {
  std::vector<fs::path> folders;
  // A variable that is set but empty counts as unset.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    folders.push_back(fs::path(data) / "fonts");
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    folders.push_back(fs::path(home) / ".local/share/fonts");
  }
  folders.insert(folders.end(), {"/usr/local/share/fonts", "/usr/share/fonts"});
  return folders;
}

class InstalledFonts final : public Service {
 public:
  InstalledFonts() {
    for (const fs::path& folder : FontFolders()) {
      std::error_code error;
      fs::recursive_directory_iterator file(folder, fs::directory_options::skip_permission_denied,
                                            error);
      // A folder that is missing or fails midway sets the error, which ends the walk of that
      // folder alone.
      for (; !error && file != fs::recursive_directory_iterator(); file.increment(error)) {
        // The first file of a name stays, so the order of the folders decides which of two
        // namesakes is used.
        files_.try_emplace(file->path().filename().native(), file->path().native());
      }
    }
  }

  const Typeface* Open(const std::string& fileName) {
    const auto found = files_.find(fileName);
    if (found == files_.end()) return nullptr;
    Installed& font = found->second;
    // When the constructor throws, the face stays null and the next request tries again.
    if (!font.face) font.face = std::make_unique<Typeface>(font.path);
    return font.face.get();
  }

 private:
  struct Installed {
    explicit Installed(std::string file) : path(std::move(file)) {}
    std::string path;
    std::unique_ptr<Typeface> face;
  };

  std::map<std::string, Installed> files_;
};

/// HarfBuzz maps the file, and gives an empty font for one that it cannot read.
hb_font_t* OpenFont(const fs::path& file) {
  hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* font = hb_font_create(face);
  // These calls only give up our references: the font keeps its face, and the face its blob.
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  return font;
}

}  // namespace

const Typeface* Typeface::Find(const std::string& fileName) {
  return GetService<InstalledFonts>().Open(fileName);
}

Typeface::Typeface(fs::path file)
    : file_(std::move(file)),
      font_(OpenFont(file_), hb_font_destroy),
      buffer_(hb_buffer_create(), hb_buffer_destroy) {
  hb_face_t* face = hb_font_get_face(font_.get());
  if (hb_face_get_glyph_count(face) == 0) throw ContentError(file_.string() + " is not a font");
  // The font's scale is left at its default, the units per em. With 1000 of them, an advance of
  // 500 becomes 0.5 em.
  emsPerUnit_ = 1.0f / static_cast<float>(hb_face_get_upem(face));
}

Typeface::~Typeface() = default;

bool Typeface::Has(char32_t character) const {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(font_.get(), character, &glyph);
}

void Typeface::Shape(std::u32string_view text, size_t begin, size_t end,
                     std::vector<ShapedGlyph>& out) const {
  hb_buffer_t* buffer = buffer_.get();
  // This also forgets the content type and the segment properties, so they are set anew for each
  // run.
  hb_buffer_clear_contents(buffer);
  hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
  // The cluster is the index in the whole text, not in the run: with `begin` at 5 the first
  // character is 5.
  for (size_t i = begin; i < end; ++i) hb_buffer_add(buffer, text[i], static_cast<unsigned>(i));
  // Left to guess, the language would come from the process's locale.
  hb_buffer_set_language(buffer, hb_language_from_string("und", -1));
  // The guess fills in only what is unset, so it must come after this; an Arabic run would
  // otherwise be guessed right to left.
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font_.get(), buffer, nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
  for (unsigned i = 0; i < count; ++i) {
    // After shaping, `codepoint` holds a glyph index and no longer a character.
    out.push_back({glyphs[i].codepoint, static_cast<int>(glyphs[i].cluster),
                   Vec2(places[i].x_offset, places[i].y_offset) * emsPerUnit_,
                   static_cast<float>(places[i].x_advance) * emsPerUnit_});
  }
}

}  // namespace lodestone
