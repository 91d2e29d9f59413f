// Act 2's first ledge, climbed with the desktop's keys: Space held, and W pressed at some moment.

#include <fmt/ranges.h>

#include "desktop/simulator.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/artifact/throwable.h"
#include "shipped_game_test.h"
#include "walkthrough/throwing.h"

namespace lodestone::walkthrough {
namespace {

using State = PlayerController::State;

constexpr float kFrameRate = 30;
/// The moments at which W goes down, after Space.
constexpr float kStep = 0.05f;
constexpr float kLatest = 3;
/// Where a player stands to fly up to the ledge: from right under it out to where they threw from.
constexpr float kStandOffs[] = {0.5f, 2.5f, 5, 8, 10, 12};
/// The ledge stands where the throw meets the panel, which is 3 m square: near its lower or upper
/// edge, or in its middle.
constexpr float kAims[] = {-1.2f, 0, 1.2f};
/// The window of moments that land, at the least.
constexpr float kWindow = 0.4f;

class FirstLedge : public ShippedGameTest, public testing::WithParamInterface<float> {
 protected:
  FirstLedge() { frameTime = 1 / kFrameRate; }

  void Frame() {
    headset.input = desktop.Sample(frameTime);
    desktop.input.mouseDelta = {};
    Step();
  }
  void Hold(Key key, bool down) { desktop.input.keys[static_cast<size_t>(key)] = down; }
  void Run(float seconds) {
    for (float t = 0; t < seconds - frameTime / 2; t += frameTime) Frame();
  }

  /// From the tower's checkpoint, as the walkthrough gets there, until the ledge stands.
  Vec3 FormTheLedge() {
    StartAct(2);
    const Act act = ActNumbered(2);
    Play(pilot, act, 0, 2);
    AwaitStart(pilot, act[2]);
    Follow(pilot, {{0, 0, 36}});
    const Vec3 aim = Where("LedgeSurface") + kUp * GetParam() - kForward * 0.2f;
    for (int tries = 0; !ArtifactIs(Throwable::State::kLedge); ++tries) {
      Require(tries < kTries);
      TakeArtifactBack(pilot);
      pilot.ThrowAt(aim);
      (void)pilot.WaitUntil([] { return ArtifactIs(Throwable::State::kLedge); }, 3);
    }
    pilot.Wait(1);
    // Where the feet of one who stands on it are, out from the cliff.
    return Throwable::Instance->Ledge->position() + Vec3(0, 0.15f, -0.7f);
  }

  /// Stands below the ledge, faces the cliff, holds Space and presses W `delay` later. Whether the
  /// player ends up standing on the ledge.
  bool Climb(Vec3 ledge, float standOff, float delay) {
    ActAt(ledge - kForward * standOff);
    Hold(Key::kSpace, true);
    Run(delay);
    Hold(Key{'W'}, true);
    Run(kLatest + 2 - delay);
    Hold(Key::kSpace, false);
    Run(1.5f);
    Hold(Key{'W'}, false);
    Run(0.5f);
    return player().CurState() == State::kOnGround && OnTheLedge();
  }

  /// Standing on it: the lip of the panel above it, a few centimetres deep, does not count.
  static bool OnTheLedge() {
    const auto ground = Physics::Raycast({Pilot::Feet() + kUp * 0.1f, kDown}, 0.4f,
                                         Physics::kRayLayers, Triggers::kIgnore);
    for (const Object* at = ground ? &ground->collider->object() : nullptr; at; at = at->parent()) {
      if (at == Throwable::Instance->Ledge.get()) return true;
    }
    return false;
  }

  /// On the tower's floor under the ledge, a full tank, looking at the cliff.
  void ActAt(Vec3 below) {
    // As a checkpoint puts the player back: the rig's root, in the world.
    player().Warp(kZero);
    player().PlayerRigTransform->SetPosition({below.x, 1, below.z});
    player().SignalWarped();
    ASSERT_TRUE(RunUntil([] { return player().CurState() == State::kOnGround; }, 5));
    Run(3);
    ASSERT_EQ(player().JetpackFuel, player().JetpackFuelMax);
  }

  Simulator desktop;
};

/// The longest run of moments in a row, `kStep` apart, that are in the list.
float LongestRun(const std::vector<float>& moments) {
  float best = 0;
  for (size_t first = 0, last = 0; first < moments.size(); first = ++last) {
    while (last + 1 < moments.size() && moments[last + 1] - moments[last] < kStep * 1.5f) ++last;
    best = std::max(best, moments[last] - moments[first] + kStep);
  }
  return best;
}

TEST_P(FirstLedge, PressingForwardAnywhereInAWindowOfAtLeastFourTenthsLandsOnIt) {
  const Vec3 ledge = FormTheLedge();
  for (const float standOff : kStandOffs) {
    std::vector<float> landed;
    for (int n = 0; n * kStep <= kLatest; ++n) {
      if (Climb(ledge, standOff, n * kStep)) landed.push_back(n * kStep);
    }
    fmt::print("ledge at {:.2f} m, {} m out: W lands at {:.2f}\n", ledge.y, standOff,
               fmt::join(landed, " "));
    EXPECT_GE(LongestRun(landed), kWindow) << standOff << " m out";
  }
}

/// How long the flights below hold Space before they let go of it and press W: as long as new
/// players held it, and as long as it takes.
constexpr float kHolds[] = {1.3f, 1.6f, 2.0f, 2.2f};
/// Under the slab's outer edge, and clear of it.
constexpr float kUnderAndClear[] = {0.5f, 1, 2.5f, 5};

// A flight that lets go of Space before it presses W rises as high from under the ledge's edge,
// where the head meets the bracket beneath the slab, as from clear of it, and so lands on the
// ledge from every one of those places or from none.
TEST_P(FirstLedge, SpaceThenWRisesAsHighFromUnderTheEdgeAsFromClearOfIt) {
  const Vec3 ledge = FormTheLedge();
  for (const int rate : {20, 30, 45, 60}) {
    frameTime = 1.0f / static_cast<float>(rate);
    for (const float hold : kHolds) {
      std::vector<std::string> met;
      std::vector<float> apexes;
      std::vector<bool> landed;
      for (const float standOff : kUnderAndClear) {
        ActAt(ledge - kForward * standOff);
        Hold(Key::kSpace, true);
        Run(hold);
        Hold(Key::kSpace, false);
        Hold(Key{'W'}, true);
        float apex = 0;
        for (float t = 0; t < 4; t += frameTime) {
          Frame();
          apex = std::max(apex, Pilot::Feet().y);
        }
        Hold(Key{'W'}, false);
        Run(0.5f);
        apexes.push_back(apex);
        landed.push_back(player().CurState() == State::kOnGround && OnTheLedge());
        met.push_back(fmt::format("{} m out: up to {:.2f}{}", standOff, apex,
                                  landed.back() ? ", on the ledge" : ""));
      }
      const std::string table = fmt::format("{} fps, Space {} s, the ledge's top at {:.2f}: {}",
                                            rate, hold, ledge.y, fmt::join(met, "; "));
      fmt::print("{}\n", table);
      EXPECT_THAT(landed, testing::Each(landed.front())) << table;
      if (!landed.front()) {
        EXPECT_LT(std::ranges::max(apexes) - std::ranges::min(apexes), 0.1f) << table;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Aim, FirstLedge, testing::ValuesIn(kAims));

}  // namespace
}  // namespace lodestone::walkthrough
