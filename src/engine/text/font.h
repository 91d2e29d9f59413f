#pragma once

#include <span>
#include <vector>

#include "engine/content/asset.h"

namespace lodestone {

class Typeface;

/// A list of font files, found by name in the system's font folders. Each character is drawn from
/// the first that has it. Files that are not installed are passed over, so long as one is.
///
///   files: [NotoSans-Regular.ttf, wqy-microhei.ttc]
class Font final : public Asset {
 public:
  static void Describe(Type<Font>& type) { type.Folder("fonts"); }
  void Read(const Node& node, Reader& reader);

  /// Never empty.
  std::span<const Typeface* const> faces() const { return faces_; }

 private:
  std::vector<const Typeface*> faces_;
};

/// What all text shares.
class TextSettings final : public Asset {
 public:
  static constexpr std::string_view kPath = "text_settings/project.yaml";
  static void Describe(Type<TextSettings>& type);

  /// For text to which neither its own field nor the game gives a font.
  Handle<Font> defaultFont;
};

}  // namespace lodestone
