// The shipped content, booted from the pack and played through the head and the controller.

#include <gmock/gmock.h>

#include <bit>

#include "engine/core/files.h"
#include "game/framework/check_point.h"
#include "shipped_game_test.h"
#include "support/allocations.h"

namespace lodestone::walkthrough {
namespace {

// Acts are run back to back on a pilot. `CountEvents` ends the run, so a test calls it last.
class Playthrough : public ShippedGameTest {
 protected:
  /// Plays the rest of the act, up to the start of whatever follows it.
  void Finish(int number, size_t fromLeg = 0) {
    Play(pilot, ActNumbered(number), fromLeg);
    // The last act has no next one whose first leg could be awaited, so its end is the main menu.
    if (number == kActs) return AwaitMainMenu(pilot);
    AwaitStart(pilot, ActNumbered(number + 1).at(0));
  }

  /// A first play from boot to the menu after the credits. Gives a digest of the player's track.
  uint64_t PlayEverything() {
    Launch();
    uint64_t digest = 0;
    Pilot traced(headset, [&] {
      Step();
      if (!PlayerController::Instance) return;
      const Vec3 eye = Pilot::Eye();
      // The raw bits of each coordinate go in, frame by frame, so the smallest drift or a frame
      // more or less changes the digest. Overflow simply wraps, as the type is unsigned.
      for (const float axis : {eye.x, eye.y, eye.z})
        digest = digest * 31 + std::bit_cast<uint32_t>(axis);
    });
    for (int number = 1; number <= kActs; ++number) Play(traced, ActNumbered(number));
    AwaitMainMenu(traced);
    return digest;
  }

  // Counts each place where `text` starts in the log, overlapping ones too, as the search resumes
  // one character on.
  size_t CountEvents(std::string_view text) {
    Shutdown();
    const std::string events = ReadWholeFile(dataDirectory / "analytics.jsonl", 1 << 20).value();
    size_t count = 0;
    for (size_t at = 0; (at = events.find(text, at)) != std::string::npos; ++at) ++count;
    return count;
  }
};

TEST_F(Playthrough, AFirstPlayLeftAloneForTenSecondsCanBeContinued) {
  Launch();
  Run(10);
  Launch();
  AwaitMainMenu(pilot);
  EXPECT_TRUE(CheckPoint::HaveCheckPoint());
  EXPECT_THAT(CheckPoint::LastCheckPointPath, testing::EndsWith(".RCP"));
}

TEST_F(Playthrough, TheSameSeedGivesTheSameRun) {
  const uint64_t first = PlayEverything();
  // Without this the second run would find the first one's saves and come up in the main menu, not
  // in act 1.
  EraseData();
  EXPECT_EQ(PlayEverything(), first);
}

class WholeGame : public Playthrough, public testing::WithParamInterface<int> {};

TEST_P(WholeGame, PlaysFromBootToTheCreditsAndTheMainMenu) {
  // Set before `PlayEverything` launches the game.
  seed = GetParam();
  PlayEverything();
  Choose("Play");
  Choose("Acts");
  EXPECT_THAT(Shown(), testing::Contains(testing::StartsWith("Act 5")));
  EXPECT_EQ(CountEvents("\"level_time\""), size_t{kActs});
}

INSTANTIATE_TEST_SUITE_P(Seed, WholeGame, testing::Values(2, 3, 4),
                         testing::PrintToStringParamName());

class OneAct : public Playthrough, public testing::WithParamInterface<int> {
 protected:
  const int number = GetParam();
  // Initialised from `number`, so it must stay declared after it.
  const Act act = ActNumbered(number);
};

TEST_P(OneAct, PlaysAlone) {
  StartAct(number);
  Finish(number);
  EXPECT_EQ(CountEvents("Player Died"), 0u);
}

TEST_P(OneAct, SteadyWalkingAllocatesNothing) {
  StartAct(number);
  AwaitStart(pilot, act.at(0));
  size_t allocations = 0;
  // Only what `Step` allocates is counted, not what the pilot does between frames.
  Pilot counted(headset, [&] {
    const size_t before = AllocationCount();
    Step();
    allocations += AllocationCount() - before;
  });
  // Act 1 opens inside a lesson, which starts to type its text again every few seconds.
  const Vec3 start = Pilot::Feet() + kForward * (number == 1 ? 10.0f : 0.0f);
  // Odd lengths go to 2 ahead of `start` and even ones back to it, so an even count ends where it
  // began.
  const auto pace = [&](int lengths) {
    for (int n = 1; n <= lengths; ++n) Require(counted.WalkTo(start + kForward * (n % 2 * 2.0f)));
  };
  pace(20);  // Until the title has come and gone.
  // The warm-up's allocations were counted too, and are dropped here.
  allocations = 0;
  pace(10);
  EXPECT_EQ(allocations, 0u);
}

TEST_P(OneAct, CanBeFinishedAfterContinuingAtEachRestartableCheckpoint) {
  ASSERT_FALSE(act.empty());
  for (size_t leg = 0; leg < act.size(); ++leg) {
    if (!act[leg].restartable) continue;
    SCOPED_TRACE(act[leg].checkpoint);
    EraseData();
    Restart();
    StartAct(number);
    // Plays the legs before `leg`, which is itself left out; for leg 0 that is none.
    Play(pilot, act, 0, leg);
    AwaitStart(pilot, act[leg]);
    ContinueInANewRun();
    Finish(number, leg);
  }
}

TEST_P(OneAct, CanBeFinishedAfterEachDeath) {
  StartAct(number);
  size_t deaths = 0;
  for (size_t leg = 0; leg < act.size(); ++leg) {
    if (act[leg].die) {
      SCOPED_TRACE(act[leg].checkpoint);
      AwaitStart(pilot, act[leg]);
      act[leg].die(pilot);
      ASSERT_TRUE(
          RunUntil([] { return player().CurState() == PlayerController::State::kDead; }, 20));
      ++deaths;
    }
    // Just this one leg, so that the next death comes at the next leg's start.
    Play(pilot, act, leg, leg + 1);
  }
  // No legs are left to play, so this only waits for what follows the act.
  Finish(number, act.size());
  // In an act without deaths the count below would match at 0 and prove nothing.
  EXPECT_GT(deaths, 0u);
  EXPECT_EQ(CountEvents("Player Died"), deaths);
}

INSTANTIATE_TEST_SUITE_P(Act, OneAct, testing::Range(1, kActs + 1),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace lodestone::walkthrough
