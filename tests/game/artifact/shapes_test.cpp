/*
 * Throws the artifact at surfaces that turn it into a ledge, a blocker or a dagger, and checks
 * what that shape does to the player and the level. The tests share one pattern: throw, wait for
 * the state, act on the shape, and recall. The recall matters as much as the throw, because it
 * takes away whatever the shape was holding up. Ledges get the most cover: rising from beneath
 * them, walls that refuse them, and scenes that unload under them.
 */
#include "engine/render/material.h"
#include "game/artifact/contacts/artifact_hit.h"
#include "game/framework/game_controller.h"
#include "game/framework/wad_loader.h"
#include "game/player/kill_zone.h"
#include "support/artifact_test.h"
#include "support/screenshot.h"

namespace lodestone {
namespace {

using ShapesTest = ArtifactTest;

constexpr const char* kLedgeWall = R"(
    - {template: templates/artifact/ledge_surface.yaml, position: [0, 2, 9]}
)";

TEST_F(ShapesTest, ALedgeGrowsFromTheWallAndCarriesThePlayer) {
  StartLevel(std::string(kLedgeWall) + kDaylight);
  pilot.ThrowAt({0, 1.2f, 8.85f});
  ASSERT_TRUE(Becomes(State::kLedge));
  // Part of the way through the change, so the effect is on and the picture differs from that of
  // the finished ledge.
  Run(0.15f);
  EXPECT_TRUE(artifact().ArtifactMaterial->IsKeywordEnabled("TRANSFORM_EFFECT_ON"));
  const Picture forming = Screenshot("ledge_forming");
  Run(1);
  EXPECT_FALSE(artifact().ArtifactMaterial->IsKeywordEnabled("TRANSFORM_EFFECT_ON"));
  EXPECT_GT(Screenshot("ledge").Difference(forming), 0.001f);

  // The player stands 0.15 above the ledge's centre.
  const float top = artifact().Ledge->position().y + 0.15f;
  ASSERT_TRUE(pilot.WalkTo({0, 0, 5}));
  ASSERT_TRUE(pilot.FlyTo({0, top, 8}));
  EXPECT_NEAR(Pilot::Feet().y, top, 0.1f);
  ASSERT_TRUE(pilot.Recall());
  // The recall takes the floor from under the player, who falls back to the ground.
  Run(1.5f);
  EXPECT_NEAR(Pilot::Feet().y, 0, 0.1f);
}

/// A ledge with something upright behind it, and where the player rises beneath it.
struct LedgeFromBelow {
  const char* name;
  const char* objects;
  // Where the artifact is thrown to make the ledge.
  Vec3 target;
  // A spot on the floor from which the player's way straight up is barred by the ledge.
  Vec3 beneath;

  friend void PrintTo(const LedgeFromBelow& ledge, std::ostream* out) { *out << ledge.name; }
};

class LedgeFromBelowTest : public ArtifactTest,
                           public testing::WithParamInterface<LedgeFromBelow> {};

// As with the keyboard at 30 frames a second: forward and the jetpack held together, from beneath
// the ledge and pressed against what stands behind it. The player slides out along the ledge's
// underside and ends on top, not caught under it.
TEST_P(LedgeFromBelowTest, APlayerWhoRisesTowardsTheWallEndsOnTheLedge) {
  // Set before the level starts, so that the whole test runs in the longer frames.
  frameTime = 1.0f / 30;
  StartLevel(GetParam().objects);
  pilot.ThrowAt(GetParam().target);
  ASSERT_TRUE(Becomes(State::kLedge));
  Run(1);
  const float top = artifact().Ledge->position().y + 0.15f;
  ASSERT_TRUE(pilot.WalkTo(GetParam().beneath));
  // Too far out in front, the player would rise past the ledge's edge and never touch its
  // underside.
  ASSERT_GT(Pilot::Feet().z, artifact().Ledge->position().z - 1.1f) << "beneath the slab";

  pilot.Face(0, 0);
  headset.Touch({0, 1});
  pilot.Hold(Button::kTouchpad);
  const bool over = RunUntil([&] { return Pilot::Feet().y > top - 0.05f; }, 6);
  // Only the jetpack ends here. Forward stays held until the player has landed, so the landing is
  // tested under the same push.
  pilot.Release(Button::kTouchpad);
  EXPECT_TRUE(over);
  EXPECT_TRUE(
      RunUntil([] { return player().CurState() == PlayerController::State::kOnGround; }, 4));
  headset.Untouch();
  // Standing on the floor would satisfy the state above as well, so the height decides.
  EXPECT_NEAR(Pilot::Feet().y, top, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Behind, LedgeFromBelowTest,
    testing::Values(
        LedgeFromBelow{"AWall",
                       R"(
          - {template: templates/scenery/block.yaml, position: [0, 4, 9.65], scale: [10, 8, 1]}
          - {template: templates/artifact/ledge_surface.yaml, position: [0, 4.5, 9]}
        )",
                       {0, 4.5f, 8.85f},
                       {0, 0, 8.4f}},
        // A ledge from a well in the open, against a pier that stops a player who overshoots it.
        LedgeFromBelow{"APier",
                       R"(
          - {template: templates/scenery/block.yaml, position: [0, 5, 11.2], scale: [6, 10, 1]}
          - {template: templates/artifact/well_morph.yaml, position: [0, 6.5, 9]}
        )",
                       {0, 4.5f, 9},
                       {0, 0, 10.1f}}),
    [](const testing::TestParamInfo<LedgeFromBelow>& info) { return info.param.name; });

TEST_F(ShapesTest, ASlowHitOrAnInactiveWallMakesNoLedge) {
  StartLevel(kLedgeWall);
  Get<ArtifactHit>("LedgeSurface").setWallActive(false);
  pilot.ThrowAt(At("LedgeSurface"));
  EXPECT_FALSE(Becomes(State::kLedge, 2));

  // A throw from 3 m arrives at about 7 m/s, short of what this wall asks.
  Get<ArtifactHit>("LedgeSurface").setWallActive(true);
  // The wall is active again, so now the speed limit alone can refuse the ledge.
  GameController::Instance->LedgeHitSpeed = 9;
  ASSERT_TRUE(pilot.Recall());
  ASSERT_TRUE(pilot.WalkTo({0, 0, 6}));
  pilot.ThrowAt(At("LedgeSurface"));
  EXPECT_FALSE(Becomes(State::kLedge, 2));
}

TEST_F(ShapesTest, ItComesBackBeforeItsSceneUnloads) {
  StartLevel();
  AddScene("WAD_WALL_000", std::string("objects:") + kLedgeWall);
  AddScene("WAD_ELSE_000", "objects: [{name: Elsewhere}]");
  // Loading is asynchronous, so this runs frames until the scene is there; false means it never
  // arrived.
  const auto load = [&](const char* name) {
    WadLoader::Instance->LoadSceneAsync(name, LoadMode::kAdditive);
    return RunUntil([&] { return WadLoader::Instance->IsLoaded(name); });
  };
  ASSERT_TRUE(load("WAD_WALL_000") && load("WAD_ELSE_000"));
  pilot.ThrowAt(At("LedgeSurface"));
  ASSERT_TRUE(Becomes(State::kLedge));

  // Unloading a scene that the artifact is not attached to must leave the ledge as it is.
  WadLoader::Instance->UnloadScene("WAD_ELSE_000");
  Run(0.5f);
  EXPECT_EQ(state(), State::kLedge);
  WadLoader::Instance->UnloadScene("WAD_WALL_000");
  ASSERT_TRUE(Becomes(State::kAttached));
  // The ledge object hung on the wall and must not be destroyed along with the wall's scene.
  EXPECT_TRUE(artifact().Ledge);

  ASSERT_TRUE(load("WAD_ELSE_000"));
  // The same danger by another way: the artifact now hangs from an object of the scene that goes.
  artifact().SetExternalParent(&Find("Elsewhere"));
  WadLoader::Instance->UnloadScene("WAD_ELSE_000");
  ASSERT_TRUE(Becomes(State::kAttached));
  EXPECT_TRUE(artifact().Sphere->IsWithin(*artifact().ArtifactAttach()));
}

TEST_F(ShapesTest, ABlockerStopsACrusherUntilItIsRecalled) {
  StartLevel(R"(
    - {template: templates/world/crusher.yaml, position: [-1, 0, 7], with: {delay: 3}}
)" + std::string(kDaylight));
  pilot.ThrowAt(At("RightPanel") + Vec3(-0.15f, 0, 0));
  ASSERT_TRUE(Becomes(State::kBlocker));
  // A ram that has been stopped no longer kills, which lets the player walk beneath it below.
  ASSERT_TRUE(RunUntil([] { return !Get<KillZone>("Ram").active; }));
  Screenshot("blocker");
  ASSERT_TRUE(pilot.WalkTo({-1, 0, 7}));
  // Longer than the crusher's delay of 3 s, so a ram that was not blocked would have come down by
  // now.
  Run(5);
  EXPECT_GT(At("Ram").y, position().y);
  // The player has to be out before the recall, since the ram kills again at once and falls.
  ASSERT_TRUE(pilot.WalkTo({-1, 0, 11}));

  ASSERT_TRUE(pilot.Recall());
  EXPECT_TRUE(Get<KillZone>("Ram").active);
  EXPECT_TRUE(RunUntil([] { return At("Ram").y < 0.5f; }));
}

TEST_F(ShapesTest, OnlyTheDaggerSmashesAHardBreakable) {
  StartLevel(R"(
    - {template: templates/artifact/dagger_surface.yaml, position: [0, 6, 9]}
    - template: templates/artifact/breakable.yaml
      with: {daggerOnly: true}
      position: [0, 0.6, 8.5]
      scale: [3, 1.2, 2]
  )" + std::string(kDaylight));
  // A plain throw first, to show that this breakable withstands it.
  pilot.ThrowAt(At("Breakable"));
  Run(1.5f);
  ASSERT_TRUE(pilot.Recall());
  EXPECT_TRUE(Find("Breakable").activeSelf());

  // The surface is above the breakable, which reaches from z 7.5 to 9.5, so the dagger made at z 9
  // comes down on it.
  pilot.ThrowAt(At("DaggerSurface"));
  ASSERT_TRUE(Becomes(State::kDagger));
  pilot.LookAt({0, 2.5f, 9});
  Screenshot("dagger");
  EXPECT_FALSE(Find("Breakable").activeSelf());
  Run(1);
  // The dagger went through to the floor and did not stop where the breakable stood.
  EXPECT_NEAR(position().y, 0.07f, 0.1f);
  EXPECT_TRUE(pilot.Recall());
}

}  // namespace
}  // namespace lodestone
