/*
 * Runs the built program as a separate process and judges it by its exit status and by what it
 * prints. Each test may first write a small content tree into the fixture's data directory, then
 * calls Start, which leaves the combined output in a member for the checks that follow. A further
 * Start replaces that output, so it has to be checked before the next run.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <fstream>

#include "desktop/desktop_storage.h"
#include "engine/core/files.h"
#include "support/engine_test.h"

namespace lodestone {
namespace {

using testing::HasSubstr;
using testing::MatchesRegex;

class CommandLine : public EngineTest {
 protected:
  /// Runs the program with no screen, and gives its exit status.
  int Start(const std::string& arguments) {
    const auto log = dataDirectory / "output.txt";
    // The cd comes first, so relative paths in the arguments, and the $PWD given as XDG_DATA_HOME,
    // mean the test's own data directory. The arguments are not quoted, which lets the shell split
    // them into words.
    const std::string command = fmt::format(
        "cd '{}' && env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME=\"$PWD\" '{}' {} >'{}' 2>&1",
        dataDirectory.string(), (DesktopStorage::ProgramDirectory() / "lodestone").string(),
        arguments, log.string());
    const int status = std::system(command.c_str());
    output = ReadWholeFile(log, 1 << 20).value_or("");
    // Anything but an ordinary exit gives -1, which matches neither of the statuses 0 and 1 that
    // the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string output;
};

TEST_F(CommandLine, HeadlessRunNeedsNoDisplayOrSoundCard) {
  EXPECT_EQ(Start("--headless --frames 120 --data-dir saves"), 0) << output;
  EXPECT_THAT(output, testing::Not(HasSubstr("error")));
  EXPECT_TRUE(std::filesystem::is_directory(dataDirectory / "saves"));
}

TEST_F(CommandLine, ShippedContentHasNoMistakes) {
  EXPECT_EQ(Start("--check-content"), 0);
  // The whole output is compared, so a stray warning fails this too.
  EXPECT_EQ(output, "0 mistakes in the content\n");
}

TEST_F(CommandLine, WhatCannotStartSaysSoInOneLine) {
  const std::pair<const char*, const char*> kCases[] = {
      {"--fly", "--fly"},
      {"--headless --frames many", "--frames"},
      {"--headless --data-dir /proc/nowhere", "cannot make the data directory /proc/nowhere"},
      {"--headless --content nowhere", "cannot open the content"},
      {"--headless --scene Nowhere", "there is no scene \"Nowhere\""},
  };
  for (const auto& [arguments, reason] : kCases) {
    EXPECT_EQ(Start(arguments), 1) << arguments;
    // MatchesRegex has to match the whole output, so a second line or a missing line end fails.
    EXPECT_THAT(output, testing::AllOf(MatchesRegex("error: [^\n]*\n"), HasSubstr(reason)));
  }
  EXPECT_EQ(Start("--frames 1"), 1) << "there is no screen for a window";
}

TEST_F(CommandLine, CheckFailsOnBrokenContent) {
  std::filesystem::create_directories(dataDirectory / "broken/scenes");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // program starts.
  std::ofstream(dataDirectory / "broken/scenes/A.yaml") << "objects: [{name: A, tga: B}]";
  std::ofstream(dataDirectory / "broken/project.yaml") << "scenes: [A, B]";
  EXPECT_EQ(Start("--check-content --content broken"), 1);
  // A.yaml has an unknown key and project.yaml lists a scene B that has no file. Both must be
  // named, so the check may not stop at the first mistake.
  EXPECT_THAT(output, testing::AllOf(HasSubstr("scenes/A.yaml:1"), HasSubstr("project.yaml:1")));
}

TEST_F(CommandLine, CheckNamesWhereAByNameCallFitsNoMethod) {
  std::filesystem::create_directories(dataDirectory / "calls/scenes");
  std::ofstream(dataDirectory / "calls/project.yaml") << "scenes: [A]";
  std::ofstream(dataDirectory / "calls/scenes/A.yaml") << R"(objects:
  - name: A
    components:
      - SoundManager
      - EventTrigger:
          PointerClick: [{target: ., call: SetGlobalMusicVolume, with: loud}]
      - StateMachine:
          states:
            Idle:
              do: [Call: {target: any(SoundManager), method: FadeIn, args: [tone, 1, soft]}]
      - Animation:
          clip: {events: [{time: 0, call: SetGlobalMusicVolume, with: loud}]}
      - EventTrigger:
          PointerClick: [{target: ., call: FadeIn, args: [tone, 1, 1]}]
  - name: Route
    components:
      - ArtifactRunawayManager
      - AR_Trigger: {AR_Manager: ., OnTriggerMessage: DropArtefact}
)";
  EXPECT_EQ(Start("--check-content --content calls"), 1);
  for (const char* line :
       {"scenes/A.yaml:6:", "scenes/A.yaml:10:", "scenes/A.yaml:12:", "scenes/A.yaml:18:"}) {
    EXPECT_THAT(output, HasSubstr(line));
  }
  EXPECT_THAT(output, testing::Not(HasSubstr("scenes/A.yaml:14:"))) << "a name is a text";
  EXPECT_THAT(output, HasSubstr("4 mistakes")) << output;
}

}  // namespace
}  // namespace lodestone
