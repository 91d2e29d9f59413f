#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/game_test.h"

namespace lodestone {

/// Reads and works whichever menu is active, as a player does.
class MenuTest : public GameTest {
 protected:
  using Rows = std::vector<std::string>;

  Rows Shown() { return pilot.ReadMenu(); }
  void Hover(std::string_view label) { pilot.HoverRow(label); }
  void Choose(std::string_view label) { pilot.ChooseRow(label); }
};

}  // namespace lodestone
