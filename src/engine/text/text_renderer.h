#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/text/text_hooks.h"
#include "engine/text/text_layout.h"

namespace lodestone {

/// Text in the object's xy plane, read looking along its z axis.
///
///   - TextRenderer: {text: "~GUI/MM_START", size: 0.12, box: [2, 0.5], color: "#d8f4ff"}
///
/// Further fields: font, bold, italic, wrap, align (Left, Center, Right), anchor (Top, Middle,
/// Bottom), lineHeight, letterSpacing, and material (materials/ui/text_overlay.yaml draws over the
/// world).
class TextRenderer final : public Renderer {
 public:
  static constexpr int kAllCharacters = std::numeric_limits<int>::max();
  static void Describe(Type<TextRenderer>& type);

  /// Once a text that stands for a term has been laid out, this is the term's text.
  const std::string& text() const { return text_; }
  /// Does nothing when that is the text already.
  void SetText(std::string_view text);
  TextTerm* term() const { return term_.get(); }

  /// Its own, or else the game's, or else the default. Without one nothing is drawn.
  Font* font() const;
  /// Brought up to date first.
  const TextLayout& layout();
  Bounds bounds() const override;

  Color color = Color::White();
  /// Neither changes the layout.
  bool bold = false;
  bool italic = false;
  /// The characters after these keep their places, unseen.
  int visibleCharacters = kAllCharacters;
  TextFormat format;

 private:
  /// What, besides the layout, a mesh is built from.
  struct Look {
    bool bold, italic;
    int visibleCharacters;
    friend bool operator==(Look, Look) = default;
  };

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Draw(DrawList& list) override;
  /// Asks for the glyphs, hidden ones too. False while some are still being made.
  bool RequestGlyphs() const;
  void BuildMesh(Look look);

  std::string given_;  // As it was set, which is what a copy of the object is given.
  std::string text_;
  std::unique_ptr<TextTerm> term_;
  Handle<Font> ownFont_;

  TextLayout layout_;
  bool textChanged_ = true;
  Handle<Font> layoutFont_;
  TextFormat layoutFormat_;

  Mesh mesh_;
  std::optional<Look> meshLook_;  // Nothing when the mesh is not of this layout.
};

}  // namespace lodestone
