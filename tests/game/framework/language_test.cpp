/*
 * Checks the path from the system's locale to what the player sees: the language chosen, the text
 * and font shown, the textures swapped and the text tables behind them. The first tests change the
 * simulated locale and let the game choose again, while the last reads the shipped tables directly
 * and needs no level. A text that starts with a tilde names a term to look up.
 */
#include <set>

#include "engine/render/material.h"
#include "engine/text/font.h"
#include "engine/text/localisation.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/image_renderer.h"
#include "game/framework/localized_string.h"
#include "support/game_test.h"

namespace lodestone {
namespace {

using Language = GameController::Language;
using LanguageTest = GameTest;

TEST_F(LanguageTest, TheLocaleChoosesTheLanguage) {
  // A region with an entry of its own wins, and others fall back to the plain language: Canada
  // gets its own French, Belgium the general one. Russian and a missing locale both give American
  // English.
  const struct {
    std::optional<Locale> locale;
    const char* code;
    Language language;
  } kCases[] = {
      {Locale{"en", "AUS"}, "en-us", Language::kEnglish},
      {Locale{"en", "GBR"}, "en-GB", Language::kUKEnglish},
      {Locale{"fr", "CAN"}, "fr-ca", Language::kCanadianFrench},
      {Locale{"fr", "BEL"}, "fr", Language::kFrench},
      {Locale{"es", "MEX"}, "es-mx", Language::kSpanishMexico},
      {Locale{"es", ""}, "es", Language::kSpanishSpain},
      {Locale{"zh", "CHN"}, "zh", Language::kChineseTradional},
      {Locale{"it", "ITA"}, "it", Language::kItalian},
      {Locale{"ru", "RUS"}, "en-us", Language::kEnglish},
      {std::nullopt, "en-us", Language::kEnglish},
  };
  BootGame();
  for (const auto& each : kCases) {
    system.systemLocale = each.locale;
    // Reads the locale afresh, so one boot serves all cases.
    GameController::Instance->SetLanguage();
    EXPECT_EQ(Localisation::Get().language(), each.code);
    EXPECT_EQ(GameLanguage(), each.language) << each.code;
  }
}

TEST_F(LanguageTest, ATextShowsItsTermInTheGamesLanguageAndFont) {
  // Added before the level starts, so that the term is there when the texts first look it up. With
  // the hack component, T shows the text of T_GEARVR.
  AddFile("texts/en-us/test.yaml", "{T: plain, T_GEARVR: variant}");
  StartLevel(R"(
    - {name: Text, components: [{TextRenderer: {text: "~GUI/MM_BACK"}}]}
    - {name: Variant, components: [{TextRenderer: {text: "~T"}}, GEARVR_TEXT_HACK]}
  )");
  GameController& game = *GameController::Instance;
  TextRenderer& text = Get<TextRenderer>("Text");
  // Cloned while the text reads "Back". The copy must carry the term and not just the words shown,
  // or it would stay English below.
  TextRenderer& copy = *Clone(text.object()).GetComponent<TextRenderer>();
  EXPECT_EQ(text.text(), "Back");
  EXPECT_EQ(Get<TextRenderer>("Variant").text(), "variant");

  system.systemLocale = Locale{"de", "DEU"};
  game.SetLanguage();
  Step();
  EXPECT_EQ(text.text(), "Zurück");
  EXPECT_EQ(copy.text(), "Zurück");

  game.LocalOptions.LocalLanguage = Language::kCredits;
  EXPECT_EQ(text.font(), game.FontCredits.get());
  // A language outside the enum falls back to the English font.
  game.LocalOptions.LocalLanguage = static_cast<Language>(99);
  EXPECT_EQ(text.font(), game.FontEnglish.get());

  // A lone tilde is shown as it is, spaces after a term are ignored, and an unknown term gives a
  // message. T was added under en-us alone and is still found after the switch to German.
  for (const auto& [given, shown] :
       {std::pair("~", "~"),
        {"~T    ", "plain"},
        {"~NOPE", "Localized string ID NOPE is missing from spread sheet."}}) {
    text.SetText(given);
    Step();
    EXPECT_EQ(text.text(), shown);
  }
}

TEST_F(LanguageTest, ChineseSwapsTexturesWhereThereIsOne) {
  // Has to be set before the level starts, since nothing chooses the language again afterwards.
  system.systemLocale = Locale{"zh", "TWN"};
  StartLevel(R"(
    - name: Swapped
      components:
        - MeshRenderer: {mesh: quad, material: materials/unlit.yaml}
        - LanguageTextureSwitcher: {Textures: [grid, ring]}
    - name: Lacking
      components:
        - ImageRenderer: {texture: grid}
        - LanguageTextureSwitcher: {Textures: [grid], Mat: materials/unlit.yaml,
                                    ReplaceCanvasTextures: true, CanvasRawImage: .}
  )");
  // Both objects name the same material. The second texture of the first object, ring, must be in
  // it, and the object with a single texture must not disturb that. Its own image ends up with no
  // texture.
  EXPECT_EQ(LoadAsset<Material>("materials/unlit.yaml")->GetTexture("_Text"),
            LoadAsset<Texture>("ring"));
  EXPECT_FALSE(Get<ImageRenderer>("Lacking").texture);
}

TEST_F(LanguageTest, EveryTermIsTranslatedAndHasItsGlyphs) {
  const Font& font = *LoadAsset<Font>("fonts/sans.yaml");
  const auto termsOf = [&](const std::string& code) {
    std::set<std::string> terms;
    for (const std::string& file : Content::Get().List("texts/" + code)) {
      for (const auto& [term, text] : LoadAsset<TextTable>(file)->texts) {
        // The set spans all files of a language, so a term repeated in another file is caught too.
        EXPECT_TRUE(terms.insert(term).second) << term << " is given twice in " << code;
        TextLayout layout;
        layout.Set(text, font, {});
        // Glyph index 0 is a font's mark for a missing character, so one font has to cover all the
        // languages.
        for (const PlacedGlyph& glyph : layout.glyphs) EXPECT_NE(glyph.index, 0) << text;
      }
    }
    return terms;
  };

  const std::set<std::string> english = termsOf("en-us");
  // With no English terms, the loops below would have nothing to compare and could pass emptily.
  ASSERT_FALSE(english.empty());
  for (const std::string code : {"de", "es", "fr", "hi", "it", "ja", "ko", "ru", "zh"}) {
    const std::set<std::string> translated = termsOf(code);
    for (const std::string& term : english) {
      // Chinese may leave out these variants; the other languages may not.
      if (code == "zh" && term.ends_with("_GearVR")) continue;
      EXPECT_TRUE(translated.contains(term)) << code << " lacks " << term;
    }
  }
  // Regional tables are checked the other way round: they may leave terms out, but a term unknown
  // to English is an error.
  for (const char* region : {"en-gb", "es-mx", "fr-ca"}) {
    for (const std::string& term : termsOf(region)) EXPECT_TRUE(english.contains(term)) << term;
  }
}

}  // namespace
}  // namespace lodestone
