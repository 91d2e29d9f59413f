/*
 * Builds a display of four rows and checks how a tree of pages and entries is laid onto it.
 * Executing a directory shows its page, and a click on a row runs the entry that the row holds at
 * that moment. The rows are shared between pages, so what a row does depends on the page shown
 * last.
 */
#include "engine/text/text_renderer.h"
#include "game/menus/gaze_menu_item.h"
#include "game/menus/vfs_directory.h"
#include "game/menus/vfs_display.h"
#include "support/menu_test.h"

namespace lodestone {
namespace {

/// A plain display of four rows.
class MenuTreeTest : public MenuTest {
 protected:
  MenuTreeTest() {
    StartLevel(R"(
      - name: Display
        components: [{VFSDisplay: {MenuEntries: [R0, R1, R2, R3]}}]
        children:
          - {template: templates/menus/row.yaml, name: R0}
          - {template: templates/menus/row.yaml, name: R1}
          - {template: templates/menus/row.yaml, name: R2}
          - {template: templates/menus/row.yaml, name: R3}
    )");
  }

  static VFSDisplay& display() { return Get<VFSDisplay>("Display"); }
  static VFSDirectory& root() { return *display().Root(); }
  // The pattern puts the name in place of {0}, so a page called System is listed as [System].
  static VFSDirectory& AddPage(const char* name) {
    return root().Add<VFSDirectory>(name, &root(), display(), true, "[{0}]");
  }
  static GazeMenuItem& Row(size_t index) {
    return *display().MenuEntries[index]->GetComponent<GazeMenuItem>();
  }
};

TEST_F(MenuTreeTest, PagesShareTheRowsAndLeadBack) {
  VFSDirectory& page = AddPage("System");
  // With the title and the way back, three entries need five rows. The display has four, so the
  // last entry is dropped.
  for (const char* name : {"a", "b", "beyond the rows"}) page.Add<VFSEntry>(name);
  const Rows top{"/", "[System]"};
  const Rows below{"//System", "[BACK]", "a", "b"};
  root().Execute();
  // No entry lies on this row of the top page, so the click must do nothing.
  Row(3).ClickEvent();
  EXPECT_EQ(Shown(), top);

  Row(1).ClickEvent();
  EXPECT_EQ(Shown(), below);
  Row(1).ClickEvent();
  EXPECT_EQ(Shown(), top);

  Row(1).ClickEvent();
  // The first press leaves the page. The second finds the top page already showing and must stay
  // there.
  for (int press = 0; press < 2; ++press) {
    pilot.Click(Button::kBack);
    EXPECT_EQ(Shown(), top);
  }

  display().object().SetActive(false);
  EXPECT_FALSE(VFSDisplay::ActiveMenu);
  EXPECT_EQ(Get<TextRenderer>("R2/Value").color, Color::Black());
}

TEST_F(MenuTreeTest, ValuesShowAsTheyChange) {
  bool setting = false;
  int count = 7;
  root().Add<VFSBool>("Größe", Ref<bool>([&] { return setting; }, [&](bool on) { setting = on; }));
  // Starts at index 1, whose leading ~ marks a text to look up, so Iris is shown. One SetNext then
  // wraps from the last name to the first.
  auto& choice = root().Add<VFSEnum>(
      "Mode", [](VFSEntry& entry) { static_cast<VFSEnum&>(entry).SetNext(); },
      std::vector<std::string>{"first", "~GUI/MM_IRIS"}, 1);
  auto& watch = root().Add<VFSWatch<int>>("Count", Ref<int>([&] { return count; }));
  root().Execute();
  EXPECT_EQ(Shown(), (Rows{"/", "Größe: Off", "Mode: Iris", "Count: 7"}));
  // Five letters and nine spaces make 14 characters. Padding by bytes would come out two spaces
  // short, since ö and ß take two bytes each in UTF-8.
  EXPECT_EQ(Get<TextRenderer>("R1/Label").text(), "Größe         ");
  EXPECT_EQ(watch.Text(), "Count         :            7");

  Row(1).ClickEvent();
  Row(2).ClickEvent();
  // Changed behind the menu's back: the watch must read the new count without being told.
  count = 8;
  EXPECT_EQ(Shown(), (Rows{"/", "Größe: On", "Mode: first", "Count: 8"}));
  EXPECT_TRUE(setting);

  // Two names allow the indices 0 and 1, so these values lie just outside either end and must show
  // an empty value.
  for (const int outside : {-1, 2}) {
    choice.Value = outside;
    choice.UpdateGUIText();
    EXPECT_EQ(Shown().at(2), "Mode:");
  }
}

TEST_F(MenuTreeTest, OnlyRowsThatCanBeChosenHighlight) {
  VFSDirectory& page = root().Add<VFSDirectory>("Page", &root(), display(), false, "{0}");
  page.Add<VFSEntry>("action");
  root().Execute();
  const TextRenderer& label = Get<TextRenderer>("R0/Label");
  const auto style = [&] { return std::pair(label.bold, label.italic); };

  Row(0).GazeEnter();
  EXPECT_EQ(style(), std::pair(true, false));
  // The gaze rests on row 0 while the page changes beneath it. The root's title there is merely
  // bold, and the new entry takes the highlight without a second GazeEnter.
  page.Execute();
  EXPECT_EQ(style(), std::pair(true, true));
  Row(0).GazeExit();
  EXPECT_EQ(style(), std::pair(false, false));
}

}  // namespace
}  // namespace lodestone
