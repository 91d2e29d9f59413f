/*
 * Plays act 1 as a row of legs, each tied to a checkpoint and carrying on from where the one
 * before it left the player. The legs share no data of their own: they read the loaded scenes and
 * the player's state, and hand over through where the player stands. Two of them finish by leaving
 * through Leave.
 */
#include "engine/content/scenes.h"
#include "game/artifact/scan/scan_object_reveal.h"
#include "game/player/player_controller.h"
#include "walkthrough.h"

namespace lodestone::walkthrough {
namespace {

using State = PlayerController::State;

bool PlayerIs(State state) { return PlayerController::Instance->CurState() == state; }
bool IsActive(std::string_view path) { return Object::FindInScenes(path) != nullptr; }
bool IsLoaded(std::string_view scene) { return Scenes::Get().Find(scene) != nullptr; }

/// Keeps walking, whatever lies that way, until `done`.
void WalkOn(Pilot& pilot, Vec3 towards, const std::function<bool()>& done) {
  constexpr float kStride = 0.1f;
  const double giveUp = Time::now() + 20;
  pilot.GlanceAt({towards.x, Pilot::Eye().y, towards.z});
  while (!done()) {
    Require(Time::now() < giveUp);
    // The condition is asked only between strides, so a short stride keeps the player from walking
    // on long after it has come true.
    pilot.Walk({0, 1}, kStride);
  }
}

void WalkToDeath(Pilot& pilot, Vec3 towards) {
  WalkOn(pilot, towards, [] { return PlayerIs(State::kDead); });
}

void WalkToTheCorner(Pilot& pilot) { Follow(pilot, {{0, 0, 25.8f}}); }

void FollowTheCauseway(Pilot& pilot) {
  Follow(pilot, {{0, 0, 29}});
  pilot.SnapTurn(Pilot::Turn::kLeft);
  // With a level view this means more than about 17 degrees to the left of +z, so a view still
  // straight ahead fails here and not later in the walk.
  Require(PlayerController::Instance->LookAtTransform->forward().x < -0.3f);
  Follow(pilot, {{-20, 0, 29}});
}

void FlyOverTheGaps(Pilot& pilot) {
  Follow(pilot, {{-20, 0, 32}});
  Require(pilot.FlyTo({-20, 1.2f, 42}));
  Require(pilot.FlyTo({-20, 4, 58}));
}

void RideTheGasUpTheCliff(Pilot& pilot) {
  Follow(pilot, {{-20, 4, 63.5f}});
  Require(pilot.WaitUntil([] { return IsActive("GasCloud"); }));
  pilot.Hold(Button::kTouchpad);
  Require(pilot.WaitUntil([] { return Pilot::Feet().y > 19; }));
  pilot.Release(Button::kTouchpad);
  Follow(pilot, {{-20, 19, 70}});
  Require(pilot.WaitUntil([] { return PlayerIs(State::kOnGround); }));
  Leave(pilot);
}

void Scan(Pilot& pilot, std::string_view name) {
  const Vec3 middle = Where(name);
  pilot.LookAt(middle);
  pilot.Hold();
  const double start = Time::now();
  Require(pilot.WaitUntil([&] {
    const auto time = static_cast<float>(Time::now() - start);
    pilot.GlanceAt(middle + Vec3(0.9f * std::sin(time), 1.2f * std::sin(time * 14), 0));
    return Seen<ScanObjectReveal>(name).IsRevealed();
  }));
  pilot.Release();
}

void OpenTheTemple(Pilot& pilot) {
  Require(pilot.OpenMenu());
  pilot.Click(Button::kBack);
  Require(pilot.WaitUntil([] { return PlayerIs(State::kOnGround); }));

  Follow(pilot, {{0, 0, 14}});
  Follow(pilot, {{4.2f, 0, 18}});
  Scan(pilot, "Carving");
  // HearTheKeeper requires the opposite pair, so the two scenes have to change places between here
  // and the summit.
  Require(IsLoaded("WAD_ACT1_000_VIS") && !IsLoaded("WAD_ACT1_000_SUMMIT_VIS"));
  Follow(pilot, {{0, 0, 22}, {0, 0, 37}});
}

void FlyOverTheHurdle(Pilot& pilot) {
  Follow(pilot, {{0, 0, 39.5f}});
  Require(pilot.FlyTo({0, 0, 51}));
}

void SlipThroughTheCurtain(Pilot& pilot) {
  const auto lit = [] { return IsActive("Curtain/Lower/Low/Ray"); };
  Follow(pilot, {{0, 0, 58.5f}});
  Require(pilot.WaitUntil(lit));
  // Seeing the ray lit first and then gone starts the crossing as a dark spell begins; waiting for
  // darkness alone could start it near the end of one.
  Require(pilot.WaitUntil(std::not_fn(lit)));
  Follow(pilot, {{0, 0, 67}});
}

void HearTheKeeper(Pilot& pilot) {
  Require(!IsLoaded("WAD_ACT1_000_VIS") && IsLoaded("WAD_ACT1_000_SUMMIT_VIS"));
  Follow(pilot, {{0, 0, 82}});
  Require(!IsActive("Exit/Threshold"));
  WalkOn(pilot, Where("LockPoint"), [] { return PlayerIs(State::kWarpLocked); });
  Require(pilot.WaitUntil([] { return PlayerIs(State::kOnGround); }, 20));
  Leave(pilot);
}

}  // namespace

// The order is the route. Names are built as the spawn test's NameOf does: object Corner in a
// scene that begins WAD_ACT1_050 gives ACT1_050.Corner.
Act Act1() {
  return {
      {.checkpoint = "ACT1_050.Start", .play = WalkToTheCorner},
      {.checkpoint = "ACT1_050.Corner",
       .play = FollowTheCauseway,
       .die =
           [](Pilot& pilot) {
             Follow(pilot, {{0, 0, 29}, {-3, 0, 32.5f}});
             WalkToDeath(pilot, {-12, 0, 32.5f});
           }},
      {.checkpoint = "ACT1_050.Brink",
       .play = FlyOverTheGaps,
       .die =
           [](Pilot& pilot) {
             WalkToDeath(pilot, {-20, 0, 50});
           },
       .restartable = false},
      {.checkpoint = "ACT1_050.Garden", .play = RideTheGasUpTheCliff},
      {.checkpoint = "ACT1_000.Start", .play = OpenTheTemple},
      {.checkpoint = "ACT1_000.Hall",
       .play = FlyOverTheHurdle,
       .die = [](Pilot& pilot) { WalkToDeath(pilot, Where("Hurdle")); }},
      {.checkpoint = "ACT1_000.Beams", .play = SlipThroughTheCurtain, .restartable = false},
      {.checkpoint = "ACT1_000.Summit", .play = HearTheKeeper},
  };
}

}  // namespace lodestone::walkthrough
