// Act 4's third nave as it ships: the statue that a throw must smash, and the slab that hides the
// doorway from it.

#include "desktop/simulator.h"
#include "game/artifact/throwable.h"
#include "game/framework/check_point.h"
#include "game/player/player_controller.h"
#include "game/world/gates/gate_base.h"
#include "game/world/statues/laser_statue.h"
#include "game/world/statues/laser_statue_manager.h"
#include "shipped_game_test.h"
#include "support/pilot_desktop.h"

namespace lodestone::walkthrough {
namespace {

/// The lesson's spot: out from behind the slab, beyond the statue's rays.
constexpr Vec3 kBesideTheShelter{3.8f, 0, 68.5f};
/// In the checkpoint's volume, a step from there, and hidden by the slab.
constexpr Vec3 kBehindTheShelter{2, 0, 66.8f};
/// Longer than a statue's charge and its bolt's flight.
constexpr float kShotTime = 4;
/// The statue tracks the artifact again only this long after it last stopped.
constexpr float kTrackingLockout = 5.5f;

class ThirdNave : public ShippedGameTest {
 protected:
  /// At the third nave's checkpoint, just arrived, as a player who has played the act so far.
  void ArriveAtTheCheckpoint() {
    StartAct(4);
    const Act act = ActNumbered(4);
    Play(pilot, act, 0, kGuardianLeg);
    AwaitStart(pilot, act[kGuardianLeg]);
    ASSERT_EQ(CheckPoint::LastCheckPointName, "ACT4_000.Guardian");
  }

  static const LaserStatue& statue() { return Seen<LaserStatue>("SecondWatch"); }
  static Vec3 head() { return Where("SecondWatch/Statue/statueHead"); }
  static bool dead() { return player().CurState() == PlayerController::State::kDead; }
  static bool holding() { return Throwable::Instance->PlayerHolding(); }

  /// From the lesson's spot, throws past the head, low through the sweep, and waits at `waitAt`
  /// for the artifact to come back. Again until the statue followed the throw and it came back
  /// only once the player was there.
  void ThrowPastTheHeadAndWaitAt(Vec3 waitAt) {
    for (int tries = 0;; ++tries) {
      ASSERT_LT(tries, kTries);
      ASSERT_TRUE(pilot.WalkTo(kBesideTheShelter));
      ASSERT_TRUE(pilot.WaitUntil(holding, 10));
      pilot.Wait(0.5f);
      pilot.ThrowAt(head() + (head() - Pilot::Eye()) * 0.25f + kDown * 3.2f);
      ASSERT_TRUE(pilot.WalkTo(waitAt));
      const bool cameBackTooSoon = holding();
      bool followed = false;
      ASSERT_TRUE(pilot.WaitUntil(
          [&] {
            followed |= statue().isFollowingArtifact();
            return holding();
          },
          15));
      ASSERT_FALSE(statue().Inactive) << "the throw meant to miss broke the head";
      if (followed && !cameBackTooSoon) return;
      pilot.Wait(kTrackingLockout);
    }
  }

  static constexpr size_t kGuardianLeg = 3;
};

TEST_F(ThirdNave, TheSlabHidesTheCheckpointFromAStatueThatLooksForThePlayer) {
  ASSERT_NO_FATAL_FAILURE(ArriveAtTheCheckpoint());

  // As the lesson says: out to throw, and back behind the slab while the artifact is away.
  ASSERT_NO_FATAL_FAILURE(ThrowPastTheHeadAndWaitAt(kBehindTheShelter));
  EXPECT_FALSE(pilot.WaitUntil(dead, kShotTime));
  EXPECT_FALSE(statue().isAttacking());
  EXPECT_FALSE(statue().isFollowingArtifact()) << "it looked, and went back to its sweep";

  // Out in the open when the artifact comes back, the player is found; stepping back behind the
  // slab within the charge still saves them.
  pilot.Wait(kTrackingLockout);
  ASSERT_NO_FATAL_FAILURE(ThrowPastTheHeadAndWaitAt(kBesideTheShelter));
  ASSERT_TRUE(pilot.WaitUntil([] { return statue().isAttacking(); }, 1));
  ASSERT_TRUE(pilot.WalkTo(kBehindTheShelter, statue().AttackTime));
  EXPECT_FALSE(pilot.WaitUntil(dead, kShotTime));
  EXPECT_FALSE(statue().isAttacking());
}

/// The same nave played with the desktop's mouse and keys, at a frame rate.
class ThirdNaveOnTheDesktop : public ThirdNave, public testing::WithParamInterface<int> {
 protected:
  void Frame() {
    headset.input = desktop.Sample(frameTime);
    desktop.input.mouseDelta = {};
    Step();
  }
  void Tap(Key key) {
    desktop.input.keys[static_cast<size_t>(key)] = true;
    Frame();
    desktop.input.keys[static_cast<size_t>(key)] = false;
    Frame();
  }

  /// Moves the mouse by whole pixels until the middle of the view is on the point.
  void AimAt(Vec3 point) {
    for (int i = 0; i < 4; ++i) {
      desktop.input.mouseDelta = PixelsToLookAt(point);
      Frame();
    }
  }

  Simulator desktop;
  Pilot clock{headset, [this] { Frame(); }};
};

INSTANTIATE_TEST_SUITE_P(Fps, ThirdNaveOnTheDesktop, testing::Values(20, 30, 60, 144),
                         testing::PrintToStringParamName());

// From the lesson's spot, nearly 18 m from the head, one press of F smashes it: with the middle of
// the view on the head, or off it by as much as a person's aim may be.
TEST_P(ThirdNaveOnTheDesktop, FromBesideTheSlabOneThrowWithFSmashesTheHead) {
  ASSERT_NO_FATAL_FAILURE(ArriveAtTheCheckpoint());
  ASSERT_TRUE(pilot.WalkTo(kBesideTheShelter));
  frameTime = 1.0f / static_cast<float>(GetParam());
  clock.Wait(0.5f);

  constexpr float kAimError = 1.5f;  // Degrees.
  const Vec2 misses[] = {{0, 0}, {kAimError, 0}, {-kAimError, 0}, {0, kAimError}, {0, -kAimError}};
  for (const Vec2& miss : misses) {
    SCOPED_TRACE(testing::Message() << "aimed off by " << miss.x << " and " << miss.y << " deg");
    ASSERT_TRUE(clock.WaitUntil(holding, 10));
    clock.Wait(0.5f);
    const Vec3 toHead = head() - Pilot::Eye();
    const Quat off = AngleAxis(miss.y, kUp) * AngleAxis(-miss.x, Normalized(Cross(kUp, toHead)));
    AimAt(Pilot::Eye() + off * toHead);
    Tap(Key{'F'});
    EXPECT_TRUE(clock.WaitUntil([] { return statue().Inactive; }, 3));
    clock.Wait(1);
    // Ready for the next throw: the statue as it was, and the artifact back in the hand.
    Object::FindInScenes("SecondWatch")->GetComponent<LaserStatueManager>()->ResetAllStatues();
    Tap(Key{'R'});
  }
}

}  // namespace
}  // namespace lodestone::walkthrough

namespace lodestone::walkthrough {
namespace {

// The fifth nave's ring on the floor shows where the stone stands in the beam: wherever on it the
// stone is set down, the gate opens.
TEST_F(ShippedGameTest, AStoneSetDownAnywhereOnTheRingHoldsTheBeamOff) {
  constexpr size_t kBeamLeg = 5;
  StartAct(4);
  const Act act = ActNumbered(4);
  Play(pilot, act, 0, kBeamLeg);
  AwaitStart(pilot, act[kBeamLeg]);
  ASSERT_EQ(CheckPoint::LastCheckPointName, "ACT4_000.Beam");

  const Object& ring = Seen("ShadeMark");
  // Just inside the ring's outer edge, on all four sides.
  const float reach = ring.localScale().x * 0.5f - 0.05f;
  for (const Vec3& side : {kForward, -kForward, -kRight, kRight}) {
    SCOPED_TRACE(testing::Message() << "towards " << side.x << ", " << side.z);
    ASSERT_TRUE(pilot.WaitUntil([] { return Throwable::Instance->PlayerHolding(); }, 10));
    pilot.Wait(0.5f);
    ASSERT_TRUE(pilot.Grab(Where("Shade")));
    ASSERT_TRUE(pilot.CarryTo(ring.position() + side * reach));
    pilot.LetGo();
    EXPECT_TRUE(pilot.WaitUntil([] { return Seen<GateBase>("BeamGate").IsOpen(); }, 4));
  }
}

}  // namespace
}  // namespace lodestone::walkthrough
