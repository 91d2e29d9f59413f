/*
 * Reads the active menu as text, and points at or clicks a row found by how its text begins.
 * Choosing hovers first and hovering reads first, so both begin with the step that ReadMenu takes.
 */
#include "engine/text/text_renderer.h"
#include "game/menus/vfs_display.h"
#include "game/player/player_controller.h"
#include "support/pilot.h"

namespace lodestone {

std::vector<std::string> Pilot::ReadMenu() {
  Step();
  std::vector<std::string> rows;
  for (const Object* row : VFSDisplay::ActiveMenu->MenuEntries) {
    std::string& line = rows.emplace_back();
    for (const TextRenderer* text : row->GetComponentsInChildren<TextRenderer>()) {
      line += text->text();
      // A text of nothing but blanks finds no match, and npos + 1 wraps to 0, which erases the
      // whole line.
      line.erase(line.find_last_not_of(' ') + 1);
    }
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  // Blank rows are dropped only from the end, so an index here still fits MenuEntries, as HoverRow
  // needs.
  return rows;
}

void Pilot::HoverRow(std::string_view label) {
  const std::vector<std::string> rows = ReadMenu();
  const auto row = std::ranges::find_if(rows, [&](auto& line) { return line.starts_with(label); });
  if (row == rows.end()) throw std::runtime_error("no row shows " + std::string(label));
  // The laser leaves the elbow, so the gaze rests beside the row by as much as the elbow is aside.
  const Vec3 target = VFSDisplay::ActiveMenu->MenuEntries[row - rows.begin()]->position();
  // The second pass reads the eye and elbow anew, which corrects for any shift caused by the first
  // look.
  for (int look = 0; look < 2; ++look) {
    LookAt(target + Eye() - PlayerController::Instance->Elbow()->position());
  }
}

void Pilot::ChooseRow(std::string_view label) {
  HoverRow(label);
  Click();
  Wait(0.15f);
}

}  // namespace lodestone
