#include "by_eye.h"
#include "game/player/player_controller.h"
#include "game/world/crushers/animation_delay.h"
#include "game/world/lever/slide_lever.h"
#include "throwing.h"

namespace lodestone::walkthrough {
namespace {

void OpenTheFirstGate(Pilot& pilot) {
  Follow(pilot, {{0, 0, -18}, {0, 0, 3}});
  Require(pilot.Grab(Where("Weight")));
  Require(pilot.CarryTo(Where("FirstPlate")));
  pilot.LetGo();
  Require(pilot.WaitUntil([] { return IsOpen("FirstGate"); }));
}

void WeighDownThePlate(Pilot& pilot) {
  OpenTheFirstGate(pilot);
  Follow(pilot, {{0, 0, 19}});
}

void JamTheShield(Pilot& pilot) {
  Require(pilot.FlyTo(Where("HighPlate")));
  pilot.Wait(kGateTime);
  // The ring says that the stone is where the shield will meet it.
  SetOnItsRing(pilot, "Wedge", "WedgeMark", "WedgeLit");
  Follow(pilot, {{-3, 0, 28}, {-0.8f, 0, 29.5f}});
  pilot.Wait(kGateTime);
  Follow(pilot, {{-0.8f, 0, 35}});
}

void TimeTheSlowCrusher(Pilot& pilot) {
  Follow(pilot, {{0, 0, 39.3f}});
  AwaitRise(pilot, "SlowCrusher/Ram", 2);
  // On to where the fast crusher is blocked from; the checkpoint on the way stands clear of both.
  Follow(pilot, {{0, 0, 47}, {-3, 0, 49}});
}

void BlockTheFastCrusher(Pilot& pilot) {
  const auto held = [] { return Seen<AnimationDelay>("FastCrusher").isAnimPaused; };
  Follow(pilot, {{-3, 0, 49}});
  for (int tries = 0; !held(); ++tries) {
    Require(tries < kTries);
    misses += tries > 0;
    TakeArtifactBack(pilot);
    // Each try meets the ram at another point of its stroke.
    AwaitRise(pilot, "FastCrusher/Ram", 1);
    pilot.Wait(0.3f * static_cast<float>(tries));
    pilot.ThrowAt(Where("FastCrusher/RightPanel"));
    (void)pilot.WaitUntil(held, 3);
  }
  Follow(pilot, {{-0.7f, 0, 53}, {-0.7f, 0, 61}});
}

void SlideTheLever(Pilot& pilot) {
  TakeArtifactBack(pilot);
  Follow(pilot, {{0, 0, 63}});
  Require(pilot.Grab(Where("SlideLever/Handle")));
  // As a new player does: the thumb stays on until the lever locks, and leaves the hand, before it
  // gets there; then round the lever's bed on the nearer side, and on through the door.
  Require(pilot.WalkUntil({1, 0}, [] { return Seen<SlideLever>("SlideLever").sliderCompleted; }));
  const float side = Pilot::Feet().x < 0 ? -3.6f : 3.6f;
  Follow(pilot, {{side, 0, 66.5f}, {side, 0, 69.5f}, {0, 0, 78}, {0, 0, 83}});
}

void RingTheBells(Pilot& pilot) {
  const auto lit = [](const char* lamp) {
    return [lamp] { return Seen("Peal").Find(lamp)->activeInHierarchy(); };
  };
  Follow(pilot, {{0, 0, 86}});
  Hit(pilot, "LowBell/Striker", lit("First"));
  Hit(pilot, "MiddleBell/Striker", lit("Second"));
  Hit(pilot, "HighBell/Striker", lit("Third"));
  pilot.Wait(kGateTime);
  Follow(pilot, {{0, 0, 99}});
}

void ChargeTheBattery(Pilot& pilot) {
  Follow(pilot, {{0, 0, 105}});
  for (const char* cluster : {"NearOrbs", "HighOrbs", "FarOrbs"}) {
    const int before = PlayerController::Instance->OrbCount;
    Hit(pilot, cluster, [before] { return PlayerController::Instance->OrbCount > before; });
  }
  Follow(pilot, {Where("BatteryPlate")});
  pilot.ThrowAt(Where("Battery/Well"));
  Require(pilot.WaitUntil([] { return IsOpen("LastGate"); }, 15));
  pilot.Wait(kGateTime);
  Follow(pilot, {{0, 0, 117}});
  Leave(pilot);
}

/// With the first puzzle solved, so that the death has to undo it.
void StepOffTheTerrace(Pilot& pilot) {
  TakeArtifactBack(pilot);  // It may have been left anywhere before.
  OpenTheFirstGate(pilot);
  Follow(pilot, {{0, 0, -13}});
  pilot.LookAt(Pilot::Eye() + kRight);
  pilot.Walk({0, 1}, 3);
}

void StandUnderTheSlowCrusher(Pilot& pilot) {
  Follow(pilot, {{0, 0, 39.3f}});
  AwaitRise(pilot, "SlowCrusher/Ram", 2);
  Follow(pilot, {Where("SlowCrusher")});
}

void RunAtTheFastCrusher(Pilot& pilot) {
  Follow(pilot, {{0, 0, 53}});
  while (PlayerController::Instance->CurState() != PlayerController::State::kDead) {
    Require(Pilot::Feet().z < 59);
    pilot.Walk({0, 1}, 0.1f);
  }
}

}  // namespace

Act Act3() {
  return {
      {.checkpoint = "ACT3_000.Start", .play = WeighDownThePlate, .die = StepOffTheTerrace},
      {.checkpoint = "ACT3_000.Shield", .play = JamTheShield},
      {.checkpoint = "ACT3_000.Crushers",
       .play = TimeTheSlowCrusher,
       .die = StandUnderTheSlowCrusher},
      {.checkpoint = "ACT3_000.Blocker",
       .play = BlockTheFastCrusher,
       .die = RunAtTheFastCrusher,
       .restartable = false},
      {.checkpoint = "ACT3_000.Lever", .play = SlideTheLever},
      {.checkpoint = "ACT3_000.Bells", .play = RingTheBells},
      {.checkpoint = "ACT3_000.Engine", .play = ChargeTheBattery},
  };
}

}  // namespace lodestone::walkthrough
