/*
 * Returns the fourth act as an ordered list of legs, each naming its checkpoint, the function that
 * plays on from there and, for all but the first, one that gets the player killed there. The
 * functions steer only through the pilot and look objects up by name in the live scene. Where a
 * death needs the same beginning as the solution, both call one helper, as with the near crusher,
 * the first statue and the beam.
 */
#include "by_eye.h"
#include "game/artifact/throwable.h"
#include "game/player/player_controller.h"
#include "game/world/gates/gate_base.h"
#include "game/world/statues/laser_statue.h"
#include "walkthrough.h"

namespace lodestone::walkthrough {
namespace {

/// Longer than any gate takes to open.
constexpr float kGateTime = 2.2f;
/// Where the third nave's lesson has the player step out from behind the slab to throw.
constexpr Vec3 kBesideTheShelter{3.8f, 0, 68.5f};

bool IsDead() { return PlayerController::Instance->CurState() == PlayerController::State::kDead; }
bool HasFallen(std::string_view group) { return Seen<LaserStatue>(group).Inactive; }

// The default for `where` is taken at the call, so a failed wait is reported at the caller's line
// and not in here.
void AwaitArtifactAt(Pilot& pilot, std::string_view well,
                     std::source_location where = std::source_location::current()) {
  const auto arrived = [&] {
    // Looked up again at each poll: a well that is not in the scenes yet counts as not reached,
    // instead of failing the wait.
    const Object* found = Object::FindInScenes(well);
    return found && Length(Throwable::Instance->object().position() - found->position()) < 1;
  };
  Require(pilot.WaitUntil(arrived, 20), where);
}

void AwaitArtifactInHand(Pilot& pilot) {
  Require(pilot.WaitUntil([] { return Throwable::Instance->PlayerHolding(); }));
  pilot.Wait(0.5f);
}

// The pause runs from the moment the gate reports itself open, so that it is out of the way before
// the walk. A gate at z 80 is crossed from 77 to 82.5.
void PassGate(Pilot& pilot, std::string_view gate) {
  Require(pilot.WaitUntil([&] { return Seen<GateBase>(gate).IsOpen(); }));
  pilot.Wait(kGateTime);
  Follow(pilot, {Where(gate) - kForward * 3.f, Where(gate) + kForward * 2.5f});
}

void FollowThroughTheShutter(Pilot& pilot) {
  Follow(pilot, {{0, 0, 4}});
  AwaitArtifactAt(pilot, "CrusherGW");
  Follow(pilot, {{1, 0, 10}});
  AwaitArtifactAt(pilot, "PastCrushersGW0");
  Follow(pilot, {{0, 0, 14}});
}

/// The near crusher's green, lighting the passage ahead of one who looks along it.
bool GoShows() {
  // A lit lamp is not enough: the head must also point within 30 degrees of a spot 1.5 above the
  // crusher's origin.
  if (!Seen("NearCrusher/Lamps").Find("Go")->activeInHierarchy()) return false;
  const Object& head = *PlayerController::Instance->LookAtTransform;
  return Angle(head.forward(), Where("NearCrusher") + kUp * 1.5f - Pilot::Eye()) < 30;
}

/// At the mouth, before the red, looking along the passage, until the green says go.
void AwaitTheNearCrusher(Pilot& pilot) {
  Follow(pilot, {{0, 0, 15.3f}});
  pilot.LookAt(Pilot::Eye() + kForward);
  Require(pilot.AwaitCue(GoShows, 15));
}

/// On the green, and on without stopping: the far ram is up by then.
void PassTheCrushers(Pilot& pilot) {
  AwaitTheNearCrusher(pilot);
  Follow(pilot, {{0, 0, 31.5f}});
}

// Leaves the player at z 38.5 with the statue still standing, which slipping past it and dying
// before it both need.
void WakeTheStatue(Pilot& pilot) {
  Follow(pilot, {{0, 0, 33}});
  AwaitArtifactAt(pilot, "GuardianGW1");
  Follow(pilot, {{-2, 0, 38.5f}});
  Require(!HasFallen("FirstWatch"));
}

void SlipPastTheStatue(Pilot& pilot) {
  WakeTheStatue(pilot);
  AwaitArtifactAt(pilot, "GuardianGW2");
  // Three stops 6.4 apart, all at x -4. The next is not tried until the statue has stopped
  // following the player.
  for (const Vec3& cover : {Vec3{-4, 0, 43.6f}, Vec3{-4, 0, 50}, Vec3{-4, 0, 56.4f}}) {
    Follow(pilot, {cover});
    Require(pilot.WaitUntil([] { return !Seen<LaserStatue>("FirstWatch").isFollowingPlayer(); }));
  }
  Follow(pilot, {{-1, 0, 62}, {0, 0, 66.5f}});
}

// Up to kTries throws, the head's position being read afresh for each. Only throws after the first
// count as misses, so a hit on the third adds two.
void SmashTheStatue(Pilot& pilot) {
  AwaitArtifactInHand(pilot);
  Follow(pilot, {kBesideTheShelter});
  for (int tries = 0; !HasFallen("SecondWatch"); ++tries) {
    Require(tries < kTries);
    misses += tries > 0;
    pilot.ThrowAt(Where("SecondWatch/Statue/statueHead"));
    // Called back only after a miss, so that the next throw starts with the artifact in hand.
    if (!pilot.WaitUntil([] { return HasFallen("SecondWatch"); }, 3)) Require(pilot.Recall());
  }
  PassGate(pilot, "SecondWard/Gate");
}

void PullOffTheHead(Pilot& pilot) {
  AwaitArtifactInHand(pilot);
  Follow(pilot, {{2, 0, 93.3f}});
  Require(pilot.Grab(Where("ThirdWatch/Statue/statueHead")));
  // Pulls sideways in strokes of 0.1 s and looks after each whether the statue is down; 100
  // strokes, or 10 s, is the limit.
  for (int strokes = 0; !HasFallen("ThirdWatch"); ++strokes) {
    Require(strokes < 100);
    pilot.Walk({1, 0}, 0.1f);
  }
  pilot.LetGo();
  PassGate(pilot, "ThirdWard/Gate");
}

void ShadeTheEye(Pilot& pilot) {
  // The wait is passed in and not run once beforehand, because every new lift after a failed try
  // needs the artifact in hand again.
  SetOnItsRing(pilot, "Shade", "ShadeMark", "ShadeLit", AwaitArtifactInHand);
}

void BlockTheBeam(Pilot& pilot) {
  ShadeTheEye(pilot);
  PassGate(pilot, "BeamGate");
}

// Each line of fire is crossed from 1.5 before it to 1.5 beyond, setting off when the shot is
// active and within 0.5 of x 0: at -0.3 the player goes, at 0.7 they wait.
void CrossTheCauseway(Pilot& pilot) {
  for (const char* name : {"FirstCrossfire", "SecondCrossfire", "ThirdCrossfire"}) {
    const Object& crossfire = Seen(name);
    const Object& shot = *crossfire.Find("Launcher/Shot");
    Follow(pilot, {crossfire.position() - kForward * 1.5f});
    Require(
        pilot.WaitUntil([&] { return shot.activeSelf() && std::abs(shot.position().x) < 0.5f; }));
    Follow(pilot, {crossfire.position() + kForward * 1.5f});
  }
  Leave(pilot);
}

void StandUnderTheCrusher(Pilot& pilot) {
  AwaitTheNearCrusher(pilot);
  // Starts on the same green as the solution, but the path ends at the crusher itself.
  Follow(pilot, {Where("NearCrusher")});
}

void StandBeforeTheFirstStatue(Pilot& pilot) {
  WakeTheStatue(pilot);
  Follow(pilot, {{0, 0, 47}});
}

void StandBeforeTheSecondStatue(Pilot& pilot) {
  Follow(pilot, {kBesideTheShelter, kBesideTheShelter + kForward * 3.f, {-3, 0, 76}});
}

void StandBeforeTheThirdStatue(Pilot& pilot) { Follow(pilot, {{3, 0, 100}}); }

/// With the gate open, so that the death has to shut it again.
void WalkIntoTheBeam(Pilot& pilot) {
  ShadeTheEye(pilot);
  Follow(pilot, {{-7, 0, 122}});
  pilot.LookAt(Pilot::Eye() + kForward);
  // At most 20 strides, 2 s in all; death ends the walk early.
  for (int strides = 0; strides < 20 && !IsDead(); ++strides) pilot.Walk({0, 1}, 0.1f);
}

// Goes from 1.5 before the line to 0.4 before it in strides of 0.05 s, checking for death between
// them.
void StandInTheCrossfire(Pilot& pilot) {
  const Vec3 line = Where("FirstCrossfire");
  Follow(pilot, {line - kForward * 1.5f});
  while (!IsDead() && Pilot::Feet().z < line.z - 0.4f) pilot.Walk({0, 1}, 0.05f);
}

}  // namespace

Act Act4() {
  return {
      {.checkpoint = "ACT4_000.Start", .play = FollowThroughTheShutter},
      {.checkpoint = "ACT4_000.Crushers",
       .play = PassTheCrushers,
       .die = StandUnderTheCrusher,
       .restartable = false},
      {.checkpoint = "ACT4_000.Sleeper",
       .play = SlipPastTheStatue,
       .die = StandBeforeTheFirstStatue,
       .restartable = false},
      {.checkpoint = "ACT4_000.Guardian",
       .play = SmashTheStatue,
       .die = StandBeforeTheSecondStatue},
      {.checkpoint = "ACT4_000.LooseHead",
       .play = PullOffTheHead,
       .die = StandBeforeTheThirdStatue},
      {.checkpoint = "ACT4_000.Beam", .play = BlockTheBeam, .die = WalkIntoTheBeam},
      {.checkpoint = "ACT4_000.Causeway", .play = CrossTheCauseway, .die = StandInTheCrossfire},
  };
}

}  // namespace lodestone::walkthrough
