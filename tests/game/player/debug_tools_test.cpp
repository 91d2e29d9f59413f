/*
 * Covers the developer's aids: a menu tree over the running game, the tab key's walk through UI
 * controls and a spinning test object. The menu has to be set up by hand in a fixed order:
 * instance, display, activation, and then the directories. After that its pages are reached by row
 * numbers counted from the root.
 */
#include <gmock/gmock.h>

#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "game/menus/vfs_directory.h"
#include "game/menus/vfs_menu.h"
#include "game/player/debug/player_debug.h"
#include "support/menu_test.h"

namespace lodestone {
namespace {

using testing::Contains;
using DebugToolsTest = MenuTest;

TEST_F(DebugToolsTest, TheDeveloperMenuStaysOffUntilADeveloperBuildsIt) {
  std::string rows, names;
  for (int i = 0; i < 10; ++i) {
    // Doubled braces are how fmt writes a single one, so the first round gives {template:
    // templates/menus/row.yaml, name: R0}. YAML accepts the comma left after the last item.
    rows += fmt::format("{{template: templates/menus/row.yaml, name: R{}}},", i);
    names += fmt::format("R{},", i);
  }
  // Registered for the wad page, whose last choice below loads this scene.
  AddLevel("- template: templates/player/rig.yaml", {.name = "WAD_ACT5_100"});
  StartLevel("- {name: Menu, components: [{VFSMenu: {MenuEntries: [" + names + "]}}], children: [" +
             rows + "]}");
  VFSMenu& menu = Get<VFSMenu>("Menu");
  EXPECT_FALSE(menu.object().activeSelf());
  EXPECT_FALSE(VFSMenu::Instance);

  VFSMenu::Instance = menu;
  // The qualified name calls the display's own Init. The pages then start with their entries,
  // without a title row.
  menu.VFSDisplay::Init(false);
  menu.object().SetActive(true);
  PlayerDebug& debug = *PlayerDebug::Instance;
  debug.AddSystemDir();
  debug.AddPlayerDir();
  debug.AddAudioDir();
  debug.AddDebugDir();
  debug.AddWadDir();
  // Starts from the root on each call, so the paths do not depend on one another. Rows count from
  // zero: {4, 6, 3} opens [Wads], then its seventh row, then the fourth row there.
  const auto open = [&](std::initializer_list<int> path) {
    menu.Root()->Execute();
    for (const int row : path) menu.Current->Execute(menu.MenuEntries[row]);
    return Shown();
  };

  EXPECT_EQ(open({}), (Rows{"[System]", "[Player]", "[Audio]", "[Debug]", "[Wads]"}));
  EXPECT_THAT(open({0}), Contains("FPS: 60"));
  EXPECT_THAT(open({0, 8}), Contains("VSync Enabled: On"));
  EXPECT_THAT(open({1, 4}), Contains("Debug Fly: On"));
  EXPECT_THAT(open({2}), Contains("Source0: None"));
  EXPECT_THAT(open({2, 3}), Contains("priority: 0"));
  EXPECT_THAT(open({3}), Contains("Throw Target: None"));
  open({4, 6, 3});
  EXPECT_TRUE(RunUntil([] { return Scenes::Get().Find("WAD_ACT5_100") != nullptr; }));
}

TEST_F(DebugToolsTest, TabWalksDownTheControlsAndBackToTheFirst) {
  LoadScene(R"(
objects:
  - {name: System, components: [{EventSystem: {firstSelected: /Top}}, InputNavigator]}
  - {name: Bottom, position: [0, 0, 0], components: [PushButton]}
  - {name: Top, position: [0, 2, 0], components: [PushButton]}
  - {name: Field, position: [0.2, 1, 0], components: [InputField]}
)");
  // The order follows the height on screen and not the order in the scene: 2, 1, 0 and round to
  // the top. Field stands a little to the side and is still visited.
  for (const std::string expected : {"Top", "Field", "Bottom", "Top"}) {
    headset.input.keys[static_cast<size_t>(Key::kTab)] = true;
    // The key is down for two frames but moves one control. Letting it go for a frame makes the
    // next round a new press.
    Step(2);
    headset.input.keys.reset();
    Step();
    EXPECT_EQ(EventSystem::current()->selected(), &Find(expected));
    EXPECT_EQ(Get<InputField>("Field").focused(), expected == "Field");
  }
}

TEST_F(DebugToolsTest, TheSpinGrowsWithEachFrame) {
  LoadScene(R"(
objects:
  - {name: Spun, components: [PlayerDebugRot], children: [{name: Eye, components: [Camera]}]}
)");
  Step(4);
  // The step grows by a quarter degree per frame, so four frames add up to 2.5 degrees.
  EXPECT_NEAR(Find("Spun").eulerAngles().y, 0.25f + 0.5f + 0.75f + 1, 1e-3f);
}

}  // namespace
}  // namespace lodestone
