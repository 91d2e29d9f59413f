/*
 * Reads the active menu as lines of text and works it by gaze and click. `Choose` hovers, which
 * reads the rows afresh to find the label, and then clicks.
 */
#include "support/menu_test.h"

#include "engine/text/text_renderer.h"
#include "game/menus/vfs_display.h"

namespace lodestone {

MenuTest::Rows MenuTest::Shown() {
  // One frame lets the texts catch up with what was done last.
  Step();
  Rows rows;
  for (const Object* row : VFSDisplay::ActiveMenu->MenuEntries) {
    std::string& line = rows.emplace_back();
    for (const TextRenderer* text : row->GetComponentsInChildren<TextRenderer>()) {
      line += text->text();
      // Trims after each text, so padding does not part the pieces; a line of spaces alone becomes
      // empty.
      line.erase(line.find_last_not_of(' ') + 1);
    }
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  // Empty rows between others stay, so an index here is also one into `MenuEntries`.
  return rows;
}

void MenuTest::Hover(std::string_view label) {
  const Rows rows = Shown();
  const auto row = std::ranges::find_if(rows, [&](auto& line) { return line.starts_with(label); });
  if (row == rows.end()) throw std::runtime_error("no row shows " + std::string(label));
  // The laser leaves the elbow, so the gaze rests beside the row by as much as the elbow is aside.
  const Vec3 target = VFSDisplay::ActiveMenu->MenuEntries[row - rows.begin()]->position();
  // The first look turns the body and moves the elbow, so the second aims from where it has come
  // to be.
  for (int look = 0; look < 2; ++look) {
    pilot.LookAt(target + Pilot::Eye() - player().Elbow()->position());
  }
}

void MenuTest::Choose(std::string_view label) {
  Hover(label);
  pilot.Click();
  pilot.Wait(0.15f);
}

}  // namespace lodestone
