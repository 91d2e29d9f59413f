/*
 * Plays act 2, where most legs turn on throwing the artifact and waiting for what it does: an urn
 * gone, a gate open, a ledge to climb by. The one shared state is the artifact, reached through
 * Throwable::Instance, so whether it is in the hand, in a well or a ledge when a leg ends matters
 * to the next. The chase is split in two so that the death on that leg can play its first half.
 */
#include "game/artifact/reveal/looking_glass_object.h"
#include "game/artifact/wells/gravity_well.h"
#include "throwing.h"

namespace lodestone::walkthrough {
namespace {

using State = Throwable::State;

bool Gone(std::string_view name) { return !Object::FindInScenes(name); }

/// Throws until the artifact is a ledge, rests on it, and flies on to `top`.
void ClimbByLedge(Pilot& pilot, std::string_view target, Vec3 top) {
  constexpr Vec3 kFooting = {0, 0.15f, -0.7f};
  constexpr float kClearOfTheEdge = 2;
  constexpr float kWholeTank = 2.7f;
  HitAndLeave(pilot, target, [] { return ArtifactIs(State::kLedge); });
  pilot.Wait(1);
  const Vec3 ledge = Throwable::Instance->Ledge->position() + kFooting;
  // Rises 2 m short of the footing and only then moves in over it. For a ledge at (0, 5, 50) the
  // footing is (0, 5.15, 49.3) and the rise starts from z 47.3.
  Follow(pilot, {ledge - kForward * kClearOfTheEdge});
  pilot.Fly(kWholeTank);
  Follow(pilot, {ledge});
  // This distance counts height too, so a player left standing below the ledge does not pass.
  Require(pilot.WaitUntil([&] { return Distance(Pilot::Feet(), ledge) < 0.5f; }));
  Require(pilot.FlyTo(top));
}

void BreakTheUrns(Pilot& pilot) {
  Follow(pilot, {{0, 0, -10}});
  for (const char* urn : {"WestUrn", "EastUrn"}) Hit(pilot, urn, [urn] { return Gone(urn); });
  pilot.Wait(kGateTime);
  Follow(pilot, {{0, 0, 3}});
}

void WorkTheWells(Pilot& pilot) {
  HitAndLeave(pilot, "HoldingWell", [] { return IsOpen("HeldGate"); });
  pilot.Wait(kGateTime);
  Follow(pilot, {{0, 0, 20}});
  // Taken back only from beyond the gate, since it was the artifact left in the well that opened
  // it.
  TakeArtifactBack(pilot);

  pilot.ThrowAt(Where("RedWell"));
  // A throw at the red well must do nothing yet, and this spends the full 3 seconds to show it.
  // Only after the turning well has made the red one attract does the same target open the gate.
  Require(!pilot.WaitUntil([] { return IsOpen("TurnedGate"); }, 3));
  Hit(pilot, "TurningWell", [] { return Seen<GravityWell>("RedWell").Attract; });
  Hit(pilot, "RedWell", [] { return IsOpen("TurnedGate"); });
  pilot.Wait(kGateTime);
  Follow(pilot, {{0, 0, 35}});
}

void ClimbTheTower(Pilot& pilot) {
  Follow(pilot, {{0, 0, 36}});
  ClimbByLedge(pilot, "LedgeSurface", {0, 15, 50});
  Follow(pilot, {{0, 15, 53}});
}

void BreakTheSeal(Pilot& pilot) {
  Hit(pilot, "DaggerSurface", [] { return Gone("Seal"); });
  Follow(pilot, {{0, 15, 66.5f}});
}

void FindTheBridge(Pilot& pilot) {
  Follow(pilot, {{0, 15, 71}});
  pilot.LookAt({0, 15, 84});
  pilot.Hold();
  // The crossing has to wait for this: TrustTheUnseenBridge walks the same way without looking,
  // and that is a death.
  Require(pilot.WaitUntil([] { return Seen<LookingGlassObject>("HiddenBridge").Discovered; }));
  pilot.Release();
  pilot.Wait(1);
  Follow(pilot, {{0, 15, 118.5f}});
}

/// After a death the artifact is back in the hand, and the wells already passed are gone.
void AwaitArtifactAt(Pilot& pilot, std::string_view well) {
  if (Gone(well)) return;
  Require(pilot.WaitUntil(
      [well] { return ArtifactIs(State::kAttached) || Seen<GravityWell>(well).TrappedObject(); }));
}

void ChaseToTheFirstIsland(Pilot& pilot) {
  Follow(pilot, {{0, 15, 124}});
  AwaitArtifactAt(pilot, "GravityWells/First");
  Require(pilot.FlyTo({0, 16, 135}));
  // Leaves the artifact waiting at the second well, in the hand, or that well already gone; the
  // next flight and the staged fall both start from here.
  AwaitArtifactAt(pilot, "GravityWells/Second");
}

void ChaseTheArtifact(Pilot& pilot) {
  ChaseToTheFirstIsland(pilot);
  Require(pilot.FlyTo({4, 18, 148}));
  AwaitArtifactAt(pilot, "GravityWells/Last");
  Require(pilot.FlyTo({0, 17, 158}));
  Follow(pilot, {{0, 17, 162}});
}

/// Leaves the ledge standing: the artifact has to come along by itself.
void ClimbTheSummit(Pilot& pilot) {
  Require(pilot.WaitUntil([] { return ArtifactIs(State::kAttached); }));
  ClimbByLedge(pilot, "MorphWell", {0, 31, 177});
  Leave(pilot);
}

void StepOffSideways(Pilot& pilot) {
  pilot.LookAt(Pilot::Eye() - kRight);
  pilot.Walk({0, 1}, 3);
}

void TrustTheUnseenBridge(Pilot& pilot) {
  Follow(pilot, {{0, 15, 73}});
  pilot.LookAt(Pilot::Eye() + kForward);
  pilot.Walk({0, 1}, 2);
}

/// With the artifact away, so that the route has to go on after the death.
void FallDuringTheChase(Pilot& pilot) {
  ChaseToTheFirstIsland(pilot);
  // The wait before this is also content with the artifact in the hand, so that case has to be
  // ruled out here.
  Require(!ArtifactIs(State::kAttached));
  StepOffSideways(pilot);
}

}  // namespace

Act Act2() {
  return {
      {.checkpoint = "ACT2_000.Start", .play = BreakTheUrns, .die = StepOffSideways},
      {.checkpoint = "ACT2_000.Wells", .play = WorkTheWells},
      {.checkpoint = "ACT2_000.Tower", .play = ClimbTheTower},
      {.checkpoint = "ACT2_000.Dagger", .play = BreakTheSeal},
      {.checkpoint = "ACT2_000.Brink", .play = FindTheBridge, .die = TrustTheUnseenBridge},
      {.checkpoint = "ACT2_000.Islands", .play = ChaseTheArtifact, .die = FallDuringTheChase},
      {.checkpoint = "ACT2_000.Summit",
       .play = ClimbTheSummit,
       .die = StepOffSideways,
       .restartable = false},
  };
}

}  // namespace lodestone::walkthrough
