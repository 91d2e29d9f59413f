// Wherever the game puts the player, holding the pad forward does not walk them off the world.

#include <algorithm>
#include <set>

#include "game/framework/check_point.h"
#include "game/framework/game_controller.h"
#include "game/player/player_input.h"
#include "shipped_game_test.h"

namespace lodestone::walkthrough {
namespace {

using State = PlayerController::State;

/// What a player who holds the pad forward at once covers before looking where they go.
constexpr float kGroundAhead = 3;
/// Over the landing where each act starts and most of the walkway that leads on from it, short of
/// the first puzzle.
constexpr float kWayOn = 15;
/// How far from the way ahead the view of a player who came from the last act may be turned.
constexpr float kLittleOff = 10;
/// A death may leave the view turned any way: every one of these is tried.
constexpr int kHeadings = 8;
/// A kerb stepped down is still ground; a drop is not.
constexpr float kLongestStepDown = 0.5f;
constexpr float kSettleTime = 3;
/// Walking covers more than a metre a second; against a wall, the walk ends after this long.
constexpr float kSecondsPerMetre = 1;

float LevelDistance(Vec3 a, Vec3 b) { return Length(Vec2(a.x - b.x, a.z - b.z)); }

/// "ACT2_000.Islands", as `CheckPoint::LastCheckPointName` has it.
std::string NameOf(const CheckPoint& checkPoint) {
  return fmt::format("{}.{}", checkPoint.object().scene().name().substr(4, 8),
                     checkPoint.object().name());
}

/// Each act played as the walkthrough plays it, so that every checkpoint saves where a player walks
/// in. At each, the player dies and comes back once for each heading, and walks on.
class Spawns : public ShippedGameTest, public testing::WithParamInterface<int> {
 protected:
  /// Holds the pad forward along a world heading until the player has gone `kGroundAhead` or met
  /// something. Empty when they stayed on the ground, else what happened.
  std::string WalkAhead(float heading, float distance = kGroundAhead) {
    const Vec3 start = Pilot::Feet();
    pilot.GlanceAt(Pilot::Eye() + Euler(0, heading, 0) * kForward);
    float lowest = start.y;
    bool died = false;
    const auto step = [&] {
      Step();
      lowest = std::min(lowest, Pilot::Feet().y);
      died |= player().CurState() == State::kDead;
    };
    const double giveUp = Time::now() + distance * kSecondsPerMetre;
    while (LevelDistance(Pilot::Feet(), start) < distance && Time::now() < giveUp && !died) {
      headset.Touch({0, 1});
      step();
    }
    headset.Untouch();
    // A fall goes on after the pad is let go of.
    const double settled = Time::now() + kSettleTime;
    while (Time::now() < settled && !died) step();
    if (died) return "died";
    if (lowest < start.y - kLongestStepDown || player().CurState() != State::kOnGround) {
      return fmt::format("fell {:.1f} m", start.y - lowest);
    }
    return {};
  }

  /// Dies, and comes back where the last checkpoint saved.
  void DieAndReturn() {
    player().Die();
    ASSERT_TRUE(RunUntil([] { return player().CurState() == State::kDead; }, 5));
    ASSERT_TRUE(RunUntil(StandsReady, 20)) << "no respawn";
  }

  void ProbeTheRespawn(const std::string& name) {
    std::optional<Vec3> saved;
    for (int n = 0; n < kHeadings; ++n) {
      const float heading = 360.0f * n / kHeadings;
      ASSERT_NO_FATAL_FAILURE(DieAndReturn());
      if (!saved) saved = Pilot::Feet();
      ASSERT_LT(Distance(Pilot::Feet(), *saved), 0.1f) << "each respawn is elsewhere";
      EXPECT_EQ(WalkAhead(heading), "")
          << fmt::format("{}: from ({:.1f}, {:.1f}, {:.1f}), heading {}", name, saved->x, saved->y,
                         saved->z, heading);
    }
    ASSERT_NO_FATAL_FAILURE(DieAndReturn());
  }

  /// Every checkpoint of the act's scenes that have loaded so far.
  void NoteCheckPoints() {
    for (const CheckPoint* checkPoint : Object::FindAllComponents<CheckPoint>()) {
      if (checkPoint->object().scene().name().starts_with(fmt::format("WAD_ACT{}", number))) {
        inContent.insert(NameOf(*checkPoint));
      }
    }
  }

  const int number = GetParam();
  std::set<std::string> inContent;
  std::set<std::string> probed;
};

TEST_P(Spawns, TheStartAndEveryRespawnHaveGroundAheadWhereverThePlayerFaces) {
  StartAct(number);
  const Act act = ActNumbered(number);
  AwaitStart(pilot, act.at(0));
  const Quat start = player().PlayerRig->rotation() * PlayerInput::HeadOrientationOffset;
  EXPECT_EQ(WalkAhead(EulerAngles(start).y), "") << "from the act's start";

  for (size_t leg = 0; leg < act.size(); ++leg) {
    AwaitStart(pilot, act[leg]);
    NoteCheckPoints();
    ASSERT_NO_FATAL_FAILURE(ProbeTheRespawn(act[leg].checkpoint));
    probed.insert(act[leg].checkpoint);
    Play(pilot, act, leg, leg + 1);
  }
  NoteCheckPoints();
  // A checkpoint that the way passes by would go unprobed.
  EXPECT_EQ(inContent, probed);
}

// The view that a player brings from the act before may be turned a little from the way ahead.
TEST_P(Spawns, FromTheStartTheWayOnIsWideEnoughToWalkWithTheViewALittleOff) {
  StartAct(number);
  AwaitStart(pilot, ActNumbered(number).at(0));
  const float ahead = EulerAngles(player().PlayerRig->rotation()).y;
  for (const float off : {-kLittleOff, kLittleOff}) {
    ASSERT_NO_FATAL_FAILURE(DieAndReturn());
    EXPECT_EQ(WalkAhead(ahead + off, kWayOn), "") << off << " degrees off";
  }
}

INSTANTIATE_TEST_SUITE_P(Act, Spawns, testing::Range(1, kActs + 1),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace lodestone::walkthrough
