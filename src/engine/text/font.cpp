/*
 * Reads a font as an ordered list of installed typefaces, and the settings that name the default
 * font.
 */
#include "engine/text/font.h"

#include "engine/text/typeface.h"

namespace lodestone {

LODESTONE_REGISTER(Font);
LODESTONE_REGISTER(TextSettings);

void Font::Read(const Node& node, Reader& /*reader*/) {
  node.AllowOnly("a font", {"files"});
  const Node& files = node.Require("files");
  for (const Node& file : files.AsList()) {
    const std::string& fileName = file.AsString();
    try {
      if (const Typeface* face = Typeface::Find(fileName)) faces_.push_back(face);
    } catch (const ContentError& error) {
      // Reports the error again at the list entry that caused it.
      file.Fail(error.what());
    }
  }
  // Keeps the promise that `faces()` is never empty, on which the fallback to the first face
  // relies.
  if (faces_.empty()) files.Fail("none of these font files is installed");
}

void TextSettings::Describe(Type<TextSettings>& type) {
  type.Folder("text_settings");
  type.Field("defaultFont", &TextSettings::defaultFont);
}

}  // namespace lodestone
