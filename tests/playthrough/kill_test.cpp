// Kills the game while it writes, and starts it again on what it left.

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>

#include <atomic>
#include <thread>

#include "engine/core/files.h"
#include "engine/core/random.h"
#include "game/framework/check_point.h"
#include "game/framework/game_controller.h"
#include "game/framework/saves/save_files.h"
#include "shipped_game_test.h"

namespace lodestone::walkthrough {
namespace {

/// The checkpoints stand in a row, this far apart. Number 0 stands for no saved game.
constexpr float kSpacing = 3;
// Stays below ten, since Saved() reads the number from a single digit.
constexpr int kCheckpoints = 4;

/// What Continue may lead to, written by the victim and read after its death.
struct Expectation {
  // Both numbers hold while a save is in progress; once it has reached the disk they are equal.
  std::atomic<int> before;
  std::atomic<int> after;
};

class SuddenDeath : public ShippedGameTest {
 protected:
  SuddenDeath() {
    std::string level = "- template: templates/player/rig.yaml\n";
    for (int n = 1; n <= kCheckpoints; ++n) {
      level += fmt::format(
          "- {{template: templates/framework/checkpoint.yaml, name: '{}', position: [0, 0, {}], "
          "with: {{size: [4, 6, 1]}}}}\n",
          n, n * kSpacing);
    }
    AddLevel(level, {.name = "WAD_ACT1_050"});
    std::filesystem::create_directories(dataDirectory / "ForceMainMenu");
  }
  ~SuddenDeath() override { munmap(expected, sizeof *expected); }

  // Checkpoints are named "1" to "4", so the last character less '0' is the number: '3' gives 3.
  static int Saved() {
    return CheckPoint::HaveCheckPoint() ? CheckPoint::LastCheckPointName.back() - '0' : 0;
  }

  void OpenMainMenu() {
    Launch();
    AwaitMainMenu(pilot);
  }

  // The order matters: `after` is set before anything can be written, and `before` moves up only
  // once the save and the preferences are flushed. Going from 2 to 3, a kill in between may leave
  // either; after the last line only 3 will do.
  void ChangeSave(int to, const std::function<void()>& action) {
    expected->after = to;
    action();
    SaveFiles::Get().Wait();
    Devices::Get().preferences.Flush();
    expected->before = to;
  }

  /// Changes the options, continues or starts anew, and saves at every checkpoint; for ever.
  [[noreturn]] void PlayUntilKilled(RandomStream& random) {
    for (;;) {
      OpenMainMenu();
      for (const char* row : {"Options", "Helmet", "Reticle", "Back", "Play"}) Choose(row);
      const int saved = Saved();
      // With the last checkpoint saved, Continue would leave nothing more to save, so that case
      // starts anew.
      if (saved > 0 && saved < kCheckpoints && random.Value() < 0.5f) {
        Choose("Continue");
      } else {
        ChangeSave(0, [&] {
          Choose("New Game");
          if (saved > 0) Choose("Delete");
        });
      }
      WaitUntilReady();
      // After Continue from 2 this walks to 3 and 4; after a new game, to all four.
      for (int n = Saved() + 1; n <= kCheckpoints; ++n) {
        ChangeSave(n, [&] { Require(pilot.WalkTo({0, 0, n * kSpacing})); });
      }
    }
  }

  /// The kill falls shortly after a randomly chosen step of some file's replacement begins.
  void RunVictim(uint64_t round) {
    // A forked child keeps only the thread that called fork, so the game is shut down first and
    // each process launches its own.
    Shutdown();
    const pid_t victim = fork();
    ASSERT_GE(victim, 0);
    if (victim == 0) {
      RandomStream random(round);
      std::atomic<int> stepsLeft = random.Range(0, 80);
      const std::chrono::microseconds delay(random.Range(0, 400));
      SetWriteFault([&](const std::filesystem::path&, WriteStep) {
        // True just once, as the count then goes on below zero: starting from 2, the third step
        // sets off the kill.
        if (stepsLeft-- == 0) {
          // Sleeping on its own thread lets the write carry on, so that death can fall inside a
          // step or after it.
          std::thread([delay] {
            std::this_thread::sleep_for(delay);
            raise(SIGKILL);
          }).detach();
        }
        return 0;
      });
      try {
        PlayUntilKilled(random);
      } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        // Leaves without running the parent's test teardown in the child; the plain exit status
        // then fails the parent's check for SIGKILL.
        _exit(1);
      }
    }
    int status = 0;
    waitpid(victim, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  }

  // Shared, so the child's writes outlive it, and zero-filled, so the first round starts from no
  // save.
  Expectation* expected = static_cast<Expectation*>(mmap(
      nullptr, sizeof(Expectation), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
};

TEST_F(SuddenDeath, NeverCostsMoreThanTheSaveBeingWritten) {
  for (int round = 0; round < Amount("LODESTONE_KILLS", 25); ++round) {
    SCOPED_TRACE(round);
    ASSERT_NO_FATAL_FAILURE(RunVictim(round));

    OpenMainMenu();
    const int saved = Saved();
    ASSERT_THAT(saved, testing::AnyOf(expected->before.load(), expected->after.load()));
    // The next victim starts from what was really found, be it the older save or the newer.
    expected->before = expected->after = saved;
    Devices::Get().preferences.Flush();
    for (const auto& entry : std::filesystem::directory_iterator(dataDirectory)) {
      const std::string name = entry.path().filename();
      ASSERT_TRUE(name.ends_with(".RCP") ? CheckPoint::LoadFile(entry.path()) != nullptr
                                         : name == "preferences.json" || name == "ForceMainMenu" ||
                                               name == "analytics.jsonl")
          << name << " is torn or left over";
    }
    if (saved == 0) continue;
    Choose("Play");
    Choose("Continue");
    WaitUntilReady();
    // Checkpoint 2 stands at 6, so 5 to 7 passes, which no neighbour reaches.
    ASSERT_NEAR(Pilot::Feet().z, saved * kSpacing, 1);
  }
}

}  // namespace
}  // namespace lodestone::walkthrough
