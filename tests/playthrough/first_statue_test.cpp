// Act 4's second nave as it ships: the first statue's sweep, where it finds a player, and how the
// hall shows it.

#include <fmt/format.h>

#include <optional>

#include "game/artifact/throwable.h"
#include "game/player/player_controller.h"
#include "game/world/statues/laser_statue.h"
#include "game/world/statues/sweep_floor_mark.h"
#include "shipped_game_test.h"
#include "support/screenshot.h"

namespace lodestone::walkthrough {
namespace {

constexpr size_t kSleeperLeg = 2;
/// A whole sweep, there and back, and a little more.
constexpr float kSweep = 6.5f;

const LaserStatue& statue() { return Seen<LaserStatue>("FirstWatch"); }

class FirstStatueHall : public ShippedGameTest {
 protected:
  /// In the hall with the statue awake, as a player who has played the act so far.
  void Wake() {
    StartAct(4);
    const Act act = ActNumbered(4);
    Play(pilot, act, 0, kSleeperLeg);
    AwaitStart(pilot, act[kSleeperLeg]);
    // As the lesson has it: after the artifact, to where it waits.
    Follow(pilot, {{0, 0, 33}});
    ASSERT_TRUE(pilot.WaitUntil(
        [] { return Length(Throwable::Instance->object().position() - Where("GuardianGW1")) < 1; },
        20));
    Follow(pilot, {{-2, 0, 38.5f}});
    ASSERT_TRUE(pilot.WaitUntil([] { return !statue().Inactive; }, 30));
  }

  /// Puts the player's feet there, as a checkpoint does.
  void StandAt(float x, float z) {
    player().Warp(kZero);
    player().PlayerRigTransform->SetPosition({x, 1, z});
    player().SignalWarped();
  }

  /// Out of a charge, into the middle slab's shadow, where the bolt meets the slab.
  void TakeCover() {
    StandAt(-6.5f, 50);
    EXPECT_TRUE(RunUntil([] { return !statue().isAttacking(); }, 5));
    EXPECT_NE(player().CurState(), PlayerController::State::kDead);
  }

  /// Whether the statue finds a player who stands there through a whole sweep.
  bool Found(float x, float z) {
    StandAt(x, z);
    const bool found = RunUntil([] { return statue().isFollowingPlayer(); }, kSweep);
    if (found) TakeCover();
    return found;
  }
};

/// Whether the red takes in the point, and all round it within a body's breadth: a point so near
/// an edge of the red says nothing of how well it is drawn.
std::optional<bool> Marked(float x, float z) {
  const SweepFloorMark& mark = Seen<SweepFloorMark>("FirstWatchReach");
  const bool here = mark.Covers({x, 0, z});
  for (const float dx : {-0.3f, 0.f, 0.3f}) {
    for (const float dz : {-0.3f, 0.f, 0.3f}) {
      if (mark.Covers({x + dx, 0, z + dz}) != here) return std::nullopt;
    }
  }
  return here;
}

TEST_F(FirstStatueHall, TheStatueFindsAStandingPlayerExactlyWhereTheFloorIsRed) {
  ASSERT_NO_FATAL_FAILURE(Wake());
  // Over the hall, a metre apart: # red and found, . neither, o found off the red, x red and
  // never found, space too near an edge to tell.
  std::string map;
  int found = 0, safe = 0;
  for (float z = 63; z >= 37; z -= 1) {
    map += fmt::format("{:4.0f} ", z);
    for (float x = -8.5f; x <= 8.5f; x += 1) {
      const std::optional<bool> marked = Marked(x, z);
      if (!marked) {
        map += ' ';
        continue;
      }
      const bool seen = Found(x, z);
      found += seen && *marked;
      safe += !seen && !*marked;
      map += seen ? (*marked ? '#' : 'o') : (*marked ? 'x' : '.');
      EXPECT_EQ(seen, *marked) << "standing at x " << x << ", z " << z;
    }
    map += '\n';
  }
  std::cout << map;
  // Both kinds of floor are there to be told apart.
  EXPECT_GT(found, 100);
  EXPECT_GT(safe, 100);
}

// From the red's far corners and its middle, looking along the hall or back, with the statue aside
// or behind: a charge changes much of the view.
TEST_F(FirstStatueHall, AChargeShowsWhereverThePlayerStandsAndLooks) {
  ASSERT_NO_FATAL_FAILURE(Wake());
  Object& attack = *Object::FindInScenes("FirstWatch/Statue/statueHead/Muzzle")->Find("Attack");
  for (const Vec3& spot : {Vec3{-7.5f, 0, 47}, Vec3{-7.5f, 0, 53}, Vec3{-3.5f, 0, 40},
                           Vec3{-3.5f, 0, 60}, Vec3{1.5f, 0, 50}}) {
    for (const Vec3& way : {kForward, -kForward}) {
      StandAt(spot.x, spot.z);
      pilot.Face(0, way == kForward ? 0 : 180);
      ASSERT_TRUE(RunUntil([] { return statue().isAttacking(); }, kSweep))
          << spot.x << " " << spot.z;
      pilot.Wait(statue().AttackTime / 2);
      const Picture charging = Screenshot();
      attack.SetActive(false);
      const Picture idle = Screenshot();
      attack.SetActive(true);
      const float share = charging.Difference(idle, 0.06f);
      std::cout << fmt::format("from ({}, {}) looking {}: {:.0f}% of the view\n", spot.x, spot.z,
                               way.z > 0 ? "ahead" : "back", share * 100);
      EXPECT_GT(share, 0.25f) << "from " << spot.x << ", " << spot.z << " looking " << way.z;
      TakeCover();
    }
  }
}

}  // namespace
}  // namespace lodestone::walkthrough
