// The arch on act 2's summit that takes the player on to act 3, walked through with the desktop's
// keys.

#include <gmock/gmock.h>

#include "desktop_keys.h"
#include "game/framework/wad_loader.h"

namespace lodestone::walkthrough {
namespace {

using State = PlayerController::State;

/// Across the pier's top: through the opening, from pillar to pillar, and beside the pillars, out
/// to where the body overhangs the pier's side by a little.
constexpr float kOffsets[] = {-3.5f, -3.2f, -1.6f, -1.2f, -0.8f, -0.4f, 0,
                              0.4f,  0.8f,  1.2f,  1.6f,  3.2f,  3.5f};

class SummitArch : public DesktopKeysTest, public testing::WithParamInterface<float> {
 protected:
  SummitArch() {
    StartAct(2);
    Require(pilot.WaitUntil(StandsReady, 30));
    arch_ = Where("Exit");
  }

  Vec3 arch_;
};

// Wherever a player walks past the arch, through it or beside a pillar, W held from a few steps
// before it, it takes them on: the next act begins to load, and they are still on the pier when
// the controls go.
TEST_P(SummitArch, WalkingPastItAnywhereOnThePierTakesThePlayerOn) {
  PutFeetAt(arch_ + Vec3(GetParam(), 0, -3));
  ASSERT_TRUE(Run(3, [] { return player().CurState() == State::kOnGround; }));
  Hold(Key{'W'}, true);
  const bool taken = Run(8, [&] { return WadLoader::Instance->Faded(); });
  EXPECT_TRUE(taken) << "walked on to z " << Pilot::Feet().z << " at height " << Pilot::Feet().y;
  // Still holding W, until the load takes the controls away: the player stays on the top.
  (void)Run(8, [] { return player().CurState() == State::kWaitForWarp; });
  EXPECT_GT(Pilot::Feet().y, arch_.y - 0.5f) << "fell off";
}

INSTANTIATE_TEST_SUITE_P(Offset, SummitArch, testing::ValuesIn(kOffsets));

}  // namespace
}  // namespace lodestone::walkthrough
