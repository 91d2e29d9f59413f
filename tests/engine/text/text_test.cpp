/*
 * Tests text from bytes to pixels: UTF-8 decoding, line breaking and fitting, shaping, drawing,
 * font loading and translation. Layout tests call Lay() and inspect the placed glyphs without a
 * scene. Drawing tests call Show() once for a scene with one TextRenderer, change that renderer,
 * and compare how much of the picture Ink() finds white.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/localisation.h"
#include "engine/text/text_renderer.h"
#include "engine/text/utf8.h"
#include "support/engine_test.h"
#include "support/screenshot.h"

namespace lodestone {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class TextTest : public EngineTest {
 protected:
  static TextLayout Lay(std::string_view text, const TextFormat& format) {
    TextLayout layout;
    layout.Set(text, *LoadAsset<Font>("fonts/sans.yaml"), format);
    return layout;
  }

  /// The characters with which the lines begin.
  static std::vector<int> LineStarts(const TextLayout& layout) {
    std::vector<int> starts;
    // No glyph can sit at infinity, so the first one counts as a line start.
    float baseline = kInfinity;
    for (const PlacedGlyph& glyph : layout.glyphs) {
      // Compares the previous glyph's baseline with this one's and stores the new one in the same
      // step. The comparison is exact, so it needs glyphs of one line to share the same y; a
      // raised mark would count as a new line.
      if (std::exchange(baseline, glyph.position.y) != glyph.position.y) {
        starts.push_back(glyph.character);
      }
    }
    return starts;
  }

  /// White on black, filling the view.
  TextRenderer& Show() {
    LoadScene(R"(
objects:
  - {name: Eye, tag: MainCamera, components: [Camera]}
  - name: Text
    position: [0, 0, 2]
    components: [{TextRenderer: {font: fonts/sans.yaml, size: 0.3}}]
)");
    return Get<TextRenderer>("Text");
  }

  float Ink(std::string_view name = {}) {
    Step();
    return Screenshot(name).Coverage(Color::White());
  }
};

TEST(Utf8Test, CountsCharactersAndReplacesMalformedBytes) {
  std::u32string characters;
  // A malformed sequence yields one replacement as a whole: 80, C0 80, ED A0 80 and the cut-off E6
  // give the four before z, and the cut-off F0 9F the one after it. The z survives because it
  // cannot continue the sequence that E6 began.
  DecodeUtf8("aé日😀\x80\xC0\x80\xED\xA0\x80\xE6z\xF0\x9F", characters);
  EXPECT_TRUE(characters == U"aé日😀\uFFFD\uFFFD\uFFFD\uFFFDz\uFFFD");
  EXPECT_EQ(CountCharacters("aé日😀"), 4);
}

TEST_F(TextTest, BreaksLinesWhereEachScriptAllows) {
  // Starts are character indices, and a width of 0 means no wrapping. Spaces and newlines count,
  // so "three" starts at 8 and "two" after the newline at 4. A hyphen stays on the upper line,
  // which puts "known" at 5. Three ideographs of width 1 fit into 3.5, but in the case with the
  // full stop the third moves down with it, giving 2 instead of 3. Korean breaks at its space.
  const struct {
    const char* text;
    float width;
    std::vector<int> starts;
  } kCases[] = {
      {"one two three", 0, {0}},
      {"one two three", 4, {0, 8}},
      {"one\ntwo", 0, {0, 4}},
      {"well-known", 4, {0, 5}},
      {"日本語の文章", 3.5, {0, 3}},
      {"日本語。文", 3.5, {0, 2}},  // No line starts with a full stop.
      {"가나 다라마", 4, {0, 3}},
  };
  for (const auto& each : kCases) {
    const TextLayout layout = Lay(each.text, {.size = 1, .box = {each.width, 0}});
    EXPECT_EQ(LineStarts(layout), each.starts) << each.text;
    EXPECT_EQ(layout.size, 1) << each.text;
  }
}

TEST_F(TextTest, ShrinksIntoItsBoxAndHangsFromItsAnchor) {
  // A word with no place to break stays on one line and is scaled down until it fits the width of
  // 3.
  const TextLayout word = Lay("Unbreakable", {.size = 1, .box = {3, 0}, .align = TextAlign::kLeft});
  EXPECT_EQ(word.lines, 1);
  EXPECT_EQ(word.min.x, 0);
  EXPECT_NEAR(word.max.x, 2.9f, 0.1f);

  const TextLayout block =
      Lay("many short words that need several lines",
          {.size = 1, .box = {6, 2}, .align = TextAlign::kRight, .anchor = TextAnchor::kTop});
  EXPECT_GT(block.lines, 1);
  for (const PlacedGlyph& glyph : block.glyphs) {
    // Right alignment puts the block to the left of the origin, and the top anchor puts it below.
    EXPECT_TRUE(glyph.position.x >= -6 && glyph.position.x < 0);
    EXPECT_TRUE(glyph.position.y > -2 && glyph.position.y < 0);
  }
}

// Three code points, two consonants joined by a virama, must become a single glyph.
TEST_F(TextTest, ShapesConjuncts) { EXPECT_EQ(Lay("क्ष", {}).glyphs.size(), 1); }

TEST_F(TextTest, DrawsEveryScriptWithoutAMissingGlyph) {
  TextRenderer& text = Show();
  std::string all;
  for (const char* sample :
       {"Größe, déjà vu", "Настройки", "開始遊戲", "つづきからプレイ", "이어하기", "फिर से शुरू करें"}) {
    text.SetText(sample);
    EXPECT_GT(Ink(), 0.002f) << sample;
    for (const PlacedGlyph& glyph : text.layout().glyphs) {
      // Index 0 is the glyph that a font shows for characters it lacks.
      EXPECT_NE(glyph.index, 0) << sample;
      // The samples contain spaces, which have no bitmap, so this also requires the layout to
      // place no glyphs for them.
      EXPECT_GT(GlyphAtlas::Get().Request(*glyph.face, glyph.index)->size.x, 0) << sample;
    }
    all += std::string(sample) + "\n";
  }
  text.SetText(all);
  Ink("scripts");
}

TEST_F(TextTest, RevealsByCharactersAndRestylesInPlace) {
  TextRenderer& text = Show();
  text.SetText("日日日日");
  Step();
  // This has to come before the first Ink(), whose screenshot needs glyphs.
  EXPECT_EQ(FindService<GlyphAtlas>(), nullptr) << "no glyph is made without a display";
  const float whole = Ink();

  text.visibleCharacters = 3;
  // The four characters are identical, so three of them carry 3/4 of the ink.
  EXPECT_NEAR(Ink() / whole, 0.75f, 0.06f);
  text.visibleCharacters = 0;
  EXPECT_EQ(Ink(), 0);

  text.visibleCharacters = 4;
  const Picture upright = Screenshot();
  text.italic = true;
  // Slanting moves ink more than it adds any, so the pictures are compared and not their coverage.
  EXPECT_GT(Screenshot().Difference(upright), whole / 2);
  text.italic = false;
  text.bold = true;
  EXPECT_GT(Ink(), 1.2f * whole);
}

TEST_F(TextTest, AFontThatIsDamagedOrAbsentIsAContentError) {
  std::filesystem::create_directories(dataDirectory / "fonts");
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // font is loaded.
  std::ofstream(dataDirectory / "fonts/Broken.ttf") << "not a font";
  // Makes the fonts directory created above one of the places where font files are looked for.
  setenv("XDG_DATA_HOME", dataDirectory.c_str(), 1);
  AddFile("fonts/broken.yaml", "files: [Broken.ttf]");
  AddFile("fonts/absent.yaml", "files: [Absent.ttf]");
  AddFile("fonts/spare.yaml", "files: [Absent.ttf, NotoSans-Regular.ttf]");

  EXPECT_EQ(LoadAsset<Font>("fonts/broken.yaml"), nullptr);
  EXPECT_EQ(LoadAsset<Font>("fonts/absent.yaml"), nullptr);
  EXPECT_NE(LoadAsset<Font>("fonts/spare.yaml"), nullptr);
  unsetenv("XDG_DATA_HOME");
  // Exactly two errors: the spare font found its second file, and passing over the absent first
  // one is not reported.
  EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("broken.yaml:1"), HasSubstr("Broken.ttf")),
                                        HasSubstr("absent.yaml:1")));
}

TEST_F(TextTest, ARegionFallsBackOnItsLanguageAndThatOnEnglish) {
  AddFile("texts/en-us/test.yaml", "{A: a, B: b, C: c}");
  AddFile("texts/fr/test.yaml", "{A: le a, B: le b}");
  AddFile("texts/fr-ca/test.yaml", "{A: l’a}");
  Localisation& table = Localisation::Get();
  // The language is given as fr-CA while its directory is in lower case. A is found in the region,
  // B in French and C in English; D is in none of them and gives an empty string.
  table.SetLanguage("fr-CA");
  EXPECT_EQ(table.Translate("A"), "l’a");
  EXPECT_EQ(table.Translate("B"), "le b");
  EXPECT_EQ(table.Translate("C"), "c");
  EXPECT_EQ(table.Translate("D"), "");
}

}  // namespace
}  // namespace lodestone
