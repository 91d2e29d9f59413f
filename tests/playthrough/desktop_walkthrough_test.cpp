// The shipped game played from boot to the credits with the desktop's keys and mouse only.

#include "shipped_game_test.h"
#include "walkthrough/desktop.h"

namespace lodestone::walkthrough {
namespace {

class DesktopWalkthrough : public ShippedGameTest {
 protected:
  DesktopWalkthrough() { frameTime = kDesktopFrameTime; }
};

// LODESTONE_DESKTOP_SEED picks another player; LODESTONE_DESKTOP_ACT starts at a later act, chosen
// in the main menu.
TEST_F(DesktopWalkthrough, PlaysFromBootToTheCreditsWithTheKeysAndMouse) {
  const auto runSeed = static_cast<uint64_t>(Amount("LODESTONE_DESKTOP_SEED", 1));
  const int firstAct = Amount("LODESTONE_DESKTOP_ACT", 1);
  if (firstAct == 1) {
    Launch();
  } else {
    StartAct(firstAct);
  }
  DesktopPilot player(
      headset, [this] { Step(); }, frameTime, runSeed);
  const DesktopRun run = PlayAtTheDesktop(player, runSeed, firstAct);
  std::cout << Table({run});
  EXPECT_EQ(run.failure, "");
  for (const PuzzleCost& cost : run.puzzles) {
    EXPECT_LE(cost.deaths, 2) << cost.puzzle;
  }
}

}  // namespace
}  // namespace lodestone::walkthrough
