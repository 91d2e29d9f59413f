// The shipped game played from boot to the credits with the desktop's keys and mouse only.

#include "game/player/player_controller.h"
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
  // As a new player: never lost on the way, never sent back past a checkpoint, one death and two
  // goes at a puzzle at the most.
  for (const PuzzleCost& cost : run.puzzles) {
    EXPECT_EQ(cost.retries, 0) << cost.puzzle;
    EXPECT_EQ(cost.setBacks, 0) << cost.puzzle;
    EXPECT_LE(cost.deaths, 1) << cost.puzzle;
    EXPECT_LE(cost.tries, 2) << cost.puzzle;
  }
}

// The first time, the walk to the corner stops a few steps out.
int walksToTheCorner = 0;
void StopShortOfTheCorner(Pilot& pilot) {
  if (walksToTheCorner++ == 0) {
    pilot.Walk({0, 1}, 1);
  } else {
    Act1().front().play(pilot);
  }
}

TEST_F(DesktopWalkthrough, ChargesALegThatStopsShortToItselfAndWalksBackToItsOwnStart) {
  Launch();
  DesktopPilot player(
      headset, [this] { Step(); }, frameTime, 1);
  const Act act = Act1();
  Act legs(act.begin(), act.begin() + 2);
  legs.front().play = StopShortOfTheCorner;
  walksToTheCorner = 0;
  const DesktopRun run = PlayLegsAtTheDesktop(player, 1, legs);
  ASSERT_EQ(run.failure, "");
  ASSERT_EQ(run.puzzles.size(), 2U);
  const PuzzleCost& shortLeg = run.puzzles[0];
  EXPECT_EQ(shortLeg.puzzle, legs[0].checkpoint);
  EXPECT_EQ(shortLeg.tries, 2);
  EXPECT_EQ(shortLeg.retries, 1);
  ASSERT_EQ(shortLeg.lostAt.size(), 1U);
  EXPECT_EQ(shortLeg.lostAt[0], "never stood ready at " + legs[1].checkpoint);
  const PuzzleCost& next = run.puzzles[1];
  EXPECT_EQ(next.tries, 1);
  EXPECT_EQ(next.retries, 0);
}

// A wait of the walkthrough's own that ends on what it waited for is a cue: whichever verb comes
// next presses only after a person's reaction, and not the same for every player.
TEST_F(DesktopWalkthrough, AnswersWhatItWaitedForAfterAPersonsReaction) {
  Launch();
  ASSERT_TRUE(pilot.WaitUntil(StandsReady, 30));
  struct Verb {
    const char* name;
    Button button;
    void (*act)(DesktopPilot&);
  };
  const Verb verbs[] = {
      {"click", Button::kTrigger, [](DesktopPilot& p) { p.Click(); }},
      {"hold", Button::kTouchpad,
       [](DesktopPilot& p) {
         p.Hold(Button::kTouchpad);
         p.Release(Button::kTouchpad);
       }},
      {"turn", Button::kTouchpad, [](DesktopPilot& p) { p.SnapTurn(Pilot::Turn::kLeft); }},
  };
  for (const Verb& verb : verbs) {
    std::vector<double> reactions;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
      DesktopPilot player(
          headset, [this] { Step(); }, frameTime, seed);
      player.Wait(1);
      double pressed = -1;
      player.afterFrame = [&] {
        if (pressed < 0 && headset.controller().buttons[static_cast<size_t>(verb.button)]) {
          pressed = Time::now();
        }
      };
      const double cueAt = Time::now() + 0.5;
      ASSERT_TRUE(player.WaitUntil([&] { return Time::now() >= cueAt; }));
      const double seen = Time::now();
      verb.act(player);
      player.Wait(1);
      reactions.push_back(pressed - seen);
      EXPECT_GE(pressed - seen, DesktopPilot::kFastestReaction) << verb.name << ", seed " << seed;
      EXPECT_LE(pressed - seen, DesktopPilot::kSlowestReaction + 2 * frameTime)
          << verb.name << ", seed " << seed;
    }
    EXPECT_GT(std::ranges::max(reactions) - std::ranges::min(reactions), 0.2) << verb.name;
  }
}

// A glance rests off where it was meant, by no more than a hand errs, and not the same for every
// player.
TEST_F(DesktopWalkthrough, GlancesNoBetterThanAHand) {
  Launch();
  ASSERT_TRUE(pilot.WaitUntil(StandsReady, 30));
  std::vector<float> errors;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    DesktopPilot player(
        headset, [this] { Step(); }, frameTime, seed);
    player.Wait(0.2f);  // Its own view takes over.
    const Vec3 point = Pilot::Eye() + Vec3(3, 0.5f, 6);
    player.GlanceAt(point);
    player.Wait(0.2f);
    const Vec3 looking = PlayerController::Instance->LookAtTransform->forward();
    const float off = std::acos(Clamp(Dot(looking, Normalized(point - Pilot::Eye())), -1, 1));
    errors.push_back(off * kRadToDeg);
    EXPECT_LE(errors.back(), DesktopPilot::kAimError + 0.3f) << "seed " << seed;
  }
  EXPECT_GT(std::ranges::max(errors), 0.3f);
}

}  // namespace
}  // namespace lodestone::walkthrough
