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

  /// Each row's label and value as they are drawn, down to the last row that is not empty.
  Rows Shown();
  /// Looks at the row that starts with `label`, the controller parallel to the gaze.
  void Hover(std::string_view label);
  void Choose(std::string_view label);
};

}  // namespace lodestone
