/*
 * Covers what the desktop build keeps and reads outside the game: preferences on disk, the locale
 * name and the quit screen. The preference tests change values through the running engine, then
 * compare the file itself or what a restarted engine reads back. The quit screen is fed one
 * made-up input per call, so the order of its calls stands for successive frames.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "desktop/desktop_system.h"
#include "desktop/file_preferences.h"
#include "engine/core/files.h"
#include "support/engine_test.h"

namespace lodestone {
namespace {

namespace fs = std::filesystem;

class StoredPreferences : public EngineTest {
 protected:
  // Looked up at each call, so that no test holds a reference across a Restart.
  static Preferences& stored() { return Devices::Get().preferences; }
  fs::path file() const { return dataDirectory / "preferences.json"; }
  // A file that cannot be read counts as empty text, which lets a test poll before the file
  // exists.
  static std::string Read(const fs::path& path) { return ReadWholeFile(path, 1000).value_or(""); }
};

TEST_F(StoredPreferences, ReachTheDiskWithoutAFlushAndKeepTheirTypes) {
  stored().SetInt("HelmetOn", -2);
  stored().SetString("Name", "\"日本\"\n");
  // The write happens in the background, so this polls for up to 5000 times 2 ms, about 10
  // seconds. Name was set last, so its presence means both values are there.
  for (int i = 0; i < 5000 && Read(file()).find("Name") == std::string::npos; ++i) usleep(2000);
  EXPECT_EQ(FilePreferences::Parse(Read(file())).value().size(), 2u);
  Restart();
  EXPECT_EQ(stored().GetInt("HelmetOn"), -2);
  EXPECT_EQ(stored().GetString("Name"), "\"日本\"\n");
  // A text is not converted to a number; the caller's default comes back.
  EXPECT_EQ(stored().GetInt("Name", 7), 7);
  EXPECT_FALSE(stored().Has("Other"));
}

TEST_F(StoredPreferences, DamagedFilesAreSetAsideNeverOverwritten) {
  // Cut-off JSON, a list in place of an object, and a number too large for a 32-bit int.
  const std::pair<std::string, std::string> kCases[] = {
      {"{\"a\": 1", ".damaged"}, {"[1]", ".damaged-2"}, {"{\"a\": 99999999999}", ".damaged-3"}};
  for (const auto& [text, suffix] : kCases) {
    // The engine has to be down before the text is planted, or its own write of the value set in
    // the previous round could replace it.
    Shutdown();
    std::ofstream(file()) << text;
    Restart();
    EXPECT_FALSE(stored().Has("a"));
    stored().SetInt("a", 2);
  }
  Shutdown();
  for (const auto& [text, suffix] : kCases) EXPECT_EQ(Read(file().string() + suffix), text);
}

TEST_F(StoredPreferences, AFailedWriteIsReportedAndLeavesTheEarlierFile) {
  stored().SetInt("a", 1);
  for (const WriteStep failing : {WriteStep::kCreate, WriteStep::kWrite, WriteStep::kSync,
                                  WriteStep::kClose, WriteStep::kRename}) {
    // The first Restart puts the value 1 on disk; the rounds after it check that no failure has
    // replaced it.
    Restart();
    // Only the chosen step fails; 0 lets the others go ahead.
    SetWriteFault([=](const fs::path&, WriteStep step) { return step == failing ? ENOSPC : 0; });
    stored().SetInt("a", 2);
    stored().Flush();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("No space left")));
    EXPECT_EQ(stored().GetInt("a"), 2);
    EXPECT_THAT(Read(file()), testing::HasSubstr("\"a\": 1"));
    // One entry means that no half-written temporary file stays beside the preferences.
    EXPECT_EQ(std::distance(fs::directory_iterator(dataDirectory), {}), 1);
  }
}

TEST(DesktopLocale, ComesFromAPosixName) {
  // An empty country after the space means that the language was known but gave no country; "none"
  // means that no locale came back at all.
  const std::pair<const char*, const char*> kCases[] = {
      {"fr_CA.UTF-8", "fr CAN"}, {"de_DE@euro", "de DEU"}, {"ja", "ja "},
      {"pt_PT", "pt "},          {"C.UTF-8", "none"},      {"", "none"}};
  for (const auto& [name, expected] : kCases) {
    const std::optional<Locale> locale = ParseLocale(name);
    EXPECT_EQ(locale ? locale->language + " " + locale->country : "none", expected);
  }
}

TEST_F(EngineTest, QuitScreenTakesOneKeyThatTheGameNeverSees) {
  const auto holding = [](Key key) {
    DesktopInput input;
    input.keys.set(static_cast<size_t>(key));
    return input;
  };
  QuitScreen screen;
  EXPECT_TRUE(screen.Filter(holding(Key::kEscape)).Held(Key::kEscape));
  screen.Open();
  screen.Filter(holding(Key::kEscape));
  EXPECT_TRUE(screen.isOpen()) << "the press that opened it is no answer";
  // This frame also lets go of Escape, so the next Escape counts as a new press.
  EXPECT_FALSE(screen.Filter(holding(Key{'W'})).Held(Key{'W'}));

  // The first frame closes the screen. In the second the key is still down with the screen closed,
  // and it stays hidden so that the game does not take it for its own.
  for (int frame = 0; frame < 2; ++frame) {
    EXPECT_FALSE(screen.Filter(holding(Key::kEscape)).Held(Key::kEscape));
    EXPECT_FALSE(screen.isOpen());
  }
  screen.Filter(holding(Key::kReturn));
  EXPECT_FALSE(Engine::Get().quitRequested());
  screen.Open();
  screen.Filter(holding(Key{'Y'}));
  EXPECT_TRUE(Engine::Get().quitRequested());
}

}  // namespace
}  // namespace lodestone
