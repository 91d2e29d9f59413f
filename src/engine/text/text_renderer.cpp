/*
 * Shows a text as a mesh of glyph quads. Each frame `ShownTexts` calls `layout()` on the enabled
 * texts, which follows changes of term, font and format; `Draw` then works from that stored
 * layout. It asks the atlas for the glyphs and builds the mesh only when the layout or the look
 * has changed. An empty `meshLook_` means that the mesh does not fit the layout.
 */
#include "engine/text/text_renderer.h"

#include "engine/core/engine.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"

namespace lodestone {
namespace {

constexpr std::string_view kDefaultMaterial = "materials/ui/text.yaml";
constexpr float kItalicSlant = 0.2f;

/// Lays the shown texts out once all else in the frame has had its say.
class ShownTexts final : public Service {
 public:
  // The project's own settings come before those of the hook. Null if neither exists or no font is
  // named.
  Font* defaultFont() const {
    const TextSettings* settings = projectSettings_;
    if (!settings && textHooks.settings) settings = textHooks.settings();
    return settings ? settings->defaultFont.get() : nullptr;
  }

  std::vector<Handle<TextRenderer>> list;

 private:
  void PrepareRender() override {
    for (const Handle<TextRenderer>& text : list) text->layout();
  }

  Handle<TextSettings> projectSettings_ = LoadAssetIfPresent<TextSettings>(TextSettings::kPath);
};

// The setter only writes to `format`; `layout()` notices the change by comparing it with the
// format it used last.
template <auto kMember>
void DescribeFormat(Type<TextRenderer>& type, std::string_view name) {
  type.Property(
      name, [](TextRenderer& text) { return text.format.*kMember; },
      [](TextRenderer& text, auto value) { text.format.*kMember = value; });
}

}  // namespace

LODESTONE_REGISTER(TextRenderer);

void TextRenderer::Describe(Type<TextRenderer>& type) {
  DescribeBase(type);
  type.Enum<TextAlign>(
      {{"Left", TextAlign::kLeft}, {"Center", TextAlign::kCenter}, {"Right", TextAlign::kRight}});
  type.Enum<TextAnchor>({{"Top", TextAnchor::kTop},
                         {"Middle", TextAnchor::kMiddle},
                         {"Bottom", TextAnchor::kBottom}});
  type.Property("text", &TextRenderer::given_, &TextRenderer::SetText);
  type.Field("font", &TextRenderer::ownFont_);
  type.Field("color", &TextRenderer::color);
  type.Field("bold", &TextRenderer::bold);
  type.Field("italic", &TextRenderer::italic);
  type.Field("visibleCharacters", &TextRenderer::visibleCharacters);
  DescribeFormat<&TextFormat::size>(type, "size");
  DescribeFormat<&TextFormat::box>(type, "box");
  DescribeFormat<&TextFormat::wrap>(type, "wrap");
  DescribeFormat<&TextFormat::align>(type, "align");
  DescribeFormat<&TextFormat::anchor>(type, "anchor");
  DescribeFormat<&TextFormat::lineHeight>(type, "lineHeight");
  DescribeFormat<&TextFormat::letterSpacing>(type, "letterSpacing");
  type.Method("SetText", &TextRenderer::SetText);
}

void TextRenderer::SetText(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  // `given_` keeps what was set, while `text_` may later be replaced by what the term says. The
  // property therefore reads back the term and not its translation.
  given_ = text_;
  term_ = textHooks.termOf ? textHooks.termOf(text_) : nullptr;
  textChanged_ = true;
}

// The text's own font comes first, then the game's, then the default one. Null if there is none,
// which leaves the layout empty.
Font* TextRenderer::font() const {
  if (ownFont_) return ownFont_;
  Font* games = textHooks.font ? textHooks.font() : nullptr;
  return games ? games : GetService<ShownTexts>().defaultFont();
}

const TextLayout& TextRenderer::layout() {
  if (term_) {
    if (const std::string& current = term_->Text(); current != text_) {
      text_ = current;
      textChanged_ = true;
    }
  }
  Font* current = font();
  if (textChanged_ || layoutFont_ != current || layoutFormat_ != format) {
    textChanged_ = false;
    layoutFont_ = current;
    layoutFormat_ = format;
    // Makes the next `Draw` request the glyphs again and rebuild the mesh, since the old one
    // belongs to the previous layout.
    meshLook_.reset();
    if (current) {
      layout_.Set(text_, *current, format);
    } else {
      layout_.Clear();
    }
  }
  return layout_;
}

Bounds TextRenderer::bounds() const {
  return Bounds{Vec3(layout_.min, 0), Vec3(layout_.max, 0)}.Transformed(object().localToWorld());
}

void TextRenderer::Awake() {
  // Leaves a material alone that has been set already.
  if (!sharedMaterial()) SetSharedMaterial(LoadAsset<Material>(kDefaultMaterial));
}

void TextRenderer::OnEnable() {
  Renderer::OnEnable();
  GetService<ShownTexts>().list.emplace_back(this);
}

void TextRenderer::OnDisable() {
  std::erase(GetService<ShownTexts>().list, this);
  Renderer::OnDisable();
}

void TextRenderer::Draw(DrawList& list) {
  if (layout_.glyphs.empty() || color.a <= 0) return;
  GlyphAtlas& atlas = GlyphAtlas::Get();
  // The first pass posts whatever is missing, `Collect` takes in what is done, and the second pass
  // sees whether that was enough.
  if (!meshLook_ && !RequestGlyphs()) {
    // A text appears whole, a few frames late, unless the run must repeat exactly.
    atlas.Collect(Engine::Get().options().deterministic);
    if (!RequestGlyphs()) return;
  }
  // Colour and transform are not part of the look: they go to the draw list separately, so fading
  // or moving a text does not rebuild its mesh.
  if (const Look look{bold, italic, visibleCharacters}; meshLook_ != look) BuildMesh(look);
  if (mesh_.indices.empty()) return;
  list.Add({&mesh_, sharedMaterial(), object().localToWorld(), color, &atlas.texture()});
}

bool TextRenderer::RequestGlyphs() const {
  bool ready = true;
  for (const PlacedGlyph& placed : layout_.glyphs) {
    // Goes on after a missing glyph, so that all of them are under way at once and not one per
    // frame.
    if (!GlyphAtlas::Get().Request(*placed.face, placed.index)) ready = false;
  }
  return ready;
}

// Call it only after `RequestGlyphs` has returned true for the current layout, because the
// pointers from `Request` are used unchecked.
void TextRenderer::BuildMesh(Look look) {
  meshLook_ = look;
  mesh_.Clear();
  // From atlas pixels to units of the layout: at a size of 0.1, the 56 pixels of an em become 0.1
  // and a glyph 28 pixels wide becomes 0.05.
  const float scale = layout_.size / GlyphAtlas::kPixelsPerEm;
  for (const PlacedGlyph& placed : layout_.glyphs) {
    const GlyphAtlas::Glyph& glyph = *GlyphAtlas::Get().Request(*placed.face, placed.index);
    // Spaces count too, as `character` is an index into the whole text. A glyph that joins
    // characters 3 and 4 appears once 4 are visible.
    if (placed.character >= look.visibleCharacters || glyph.size.x == 0) continue;
    const auto corner = [&](float x, float y) {
      const Vec2 within = Vec2(x, y) * glyph.size;
      Vec2 fromPen = (glyph.offset + within) * scale;
      // The shift grows with the height above the baseline: a point 0.5 up moves 0.1 to the right,
      // and one below the baseline moves left.
      if (look.italic) fromPen.x += fromPen.y * kItalicSlant;
      // The shader takes pixels, which outlast the atlas's growth, and a negative u for bold.
      const Vec2 uv = (glyph.corner + within) * Vec2(look.bold ? -1 : 1, 1);
      return Vertex{Vec3(placed.position + fromPen, 0), -kForward, uv};
    };
    mesh_.AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
  }
  mesh_.RecalculateBounds();
}

}  // namespace lodestone
