// The room that docs/content.md has a new author write, played as it is printed there.

#include "engine/core/files.h"
#include "support/game_test.h"
#include "support/paths.h"

namespace lodestone {
namespace {

using FirstRoomTest = GameTest;

TEST_F(FirstRoomTest, ItsGateLetsThePlayerThroughOnlyWithTheStoneOnThePlate) {
  const std::string guide = ReadWholeFile(SourceDirectory() / "docs/content.md", 1 << 20).value();
  // Searches from the heading to "objects:" to the end of that line, so the level text holds just
  // the list beneath it. If a step finds nothing, the next starts from npos and gives npos too,
  // which the assertion catches.
  const size_t begin = guide.find('\n', guide.find("objects:", guide.find("## A first room")));
  ASSERT_NE(begin, std::string::npos);
  StartLevel(guide.substr(begin, guide.find("```", begin) - begin), {.floor = false});
  const Vec3 beyond{0, 0, 14};

  ASSERT_TRUE(pilot.WalkTo(Find("Plate").position()));
  Run(2.5f);
  EXPECT_GT(Find("Gate/Door").position().y, 3);
  // Leaving the plate lets the gate close before the player gets there.
  EXPECT_FALSE(pilot.WalkTo(beyond, 6));

  ASSERT_TRUE(pilot.WalkTo(kZero));
  ASSERT_TRUE(pilot.Grab(Find("Stone").position()));
  ASSERT_TRUE(pilot.CarryTo(Find("Plate").position()));
  pilot.LetGo();
  EXPECT_TRUE(pilot.WalkTo(beyond));
}

}  // namespace
}  // namespace lodestone
