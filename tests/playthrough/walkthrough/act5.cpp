/*
 * Returns the fifth act's four legs: over the pool, past the bull, home on the ferry, and the
 * artifact's return with the credits. Progress is read from the scene itself, by whether an object
 * exists, how fast a mover runs or where a door stands. Feed is the shared step for wells.
 */
#include "engine/paths/path_mover.h"
#include "game/framework/wad_loader.h"
#include "throwing.h"
#include "walkthrough.h"

namespace lodestone::walkthrough {
namespace {

constexpr float kLongestCrossing = 40;
constexpr float kLongestCredits = 60;

bool InHand() { return ArtifactIs(Throwable::State::kAttached); }
bool IsThere(std::string_view path) { return Object::FindInScenes(path) != nullptr; }
float SpeedOf(std::string_view path) { return Seen<PathSpeedMover>(path).speed; }

/// Throws into the well until that has had its effect.
void Feed(Pilot& pilot, std::string_view well, const std::function<bool()>& effect) {
  // The effect is tested before the first throw too, so nothing is thrown if it is already there.
  for (int tries = 0; !effect(); ++tries) {
    Require(tries < kTries);
    misses += tries > 0;
    // After a miss the artifact may be lying anywhere; it is recalled only when not already in
    // hand.
    if (!InHand()) Require(pilot.Recall());
    pilot.ThrowAt(Where(well));
    (void)pilot.WaitUntil(effect, 12);
  }
}

void CrossThePool(Pilot& pilot) {
  const auto splashes = [] { return IsThere("Pool/Splash"); };
  Follow(pilot, {{0, 0, 14}});
  Require(pilot.WaitUntil(splashes));  // The bird that flew into the mist.
  // The bird's splash must be gone first, or the next wait would take it for the throw's own.
  Require(pilot.WaitUntil([&] { return !splashes(); }));
  pilot.ThrowAt({-5, -0.4f, 21});
  Require(pilot.WaitUntil(splashes));
  Require(pilot.Recall());
  Require(pilot.FlyTo(Where("FarStone") + kUp));
  Require(pilot.FlyTo({0, 0, 33}));
}

void LureTheBull(Pilot& pilot) {
  Follow(pilot, {{4, 0, 42}});
  Feed(pilot, "Lure", [] { return SpeedOf("Herald/Rider") > 0; });
  Require(pilot.WaitUntil(InHand));
  // The artifact's return does not draw the bull off the plate.
  pilot.Wait(3);
  // Only the distance along the ground counts: 2 off in x and 2 in z is 2.83, which still passes.
  const Vec3 bull = Where("Bull") - Where("GreatPlate");
  Require(std::hypot(bull.x, bull.z) < 3);
  Require(pilot.FlyTo({0, 0, 63}));  // Over the bull, wherever he is.
  Follow(pilot, {{0, 0, 69}});
}

void Board(Pilot& pilot) {
  Follow(pilot, {{0, 0, 74}});
  pilot.LookAt({0, 1.7f, 100});
  // The boat's place is read again at each stride, in case it moves. Boarding ends once the feet
  // are no more than 1 behind it.
  for (int strides = 0; Pilot::Feet().z < Where("Ferry/Boat").z - 1; ++strides) {
    Require(strides < 100);
    pilot.Walk({0, 1}, 0.1f);
  }
}

void AwaitHalt(Pilot& pilot) {
  // The ferry has to be seen moving first, since one that has yet to leave also has speed 0 and
  // would pass for halted.
  Require(pilot.WaitUntil([] { return SpeedOf("Ferry/Boat") > 1; }));
  Require(pilot.WaitUntil([] { return SpeedOf("Ferry/Boat") == 0; }, kLongestCrossing));
}

void SailHome(Pilot& pilot) {
  Board(pilot);
  AwaitHalt(pilot);
  Feed(pilot, "GateWell", [] { return Where("WaterGate/Door").y < 0; });
  AwaitHalt(pilot);
  // Sideways first, at whatever z the ferry stopped, then along x 3.2 and back to the middle.
  Follow(pilot, {{3.2f, 0, Pilot::Feet().z}, {3.2f, 0, 210}, {0, 0, 213}});
}

void ReturnTheArtifact(Pilot& pilot) {
  Follow(pilot, {{0, 0, 219}});
  Feed(pilot, "LastWell", [] { return IsThere("Credits"); });
  pilot.LookAt(Where("Credits"));
  Require(pilot.WaitUntil([] { return IsThere("Credits/Roll"); }, kLongestCredits));
  Require(pilot.WaitUntil([] { return WadLoader::Instance->Faded(); }, kLongestCredits));
}

/// Well under way, so that the death has to bring the ferry back.
void StepOverboard(Pilot& pilot) {
  Board(pilot);
  pilot.Wait(10);
  // Walking follows the view, so turning right makes the forward walk lead over the side.
  pilot.LookAt(Pilot::Eye() + kRight);
  pilot.Walk({0, 1}, 1.5f);
}

}  // namespace

Act Act5() {
  return {
      {.checkpoint = "ACT5_000.Start", .play = CrossThePool},
      {.checkpoint = "ACT5_000.Herd", .play = LureTheBull},
      {.checkpoint = "ACT5_000.Quay", .play = SailHome, .die = StepOverboard},
      {.checkpoint = "ACT5_000.Home", .play = ReturnTheArtifact},
  };
}

}  // namespace lodestone::walkthrough
