#pragma once

#include <string>

namespace lodestone {

/// For developers: once the game has booted, passes the main menu by and loads that scene with the
/// player at its spawn point. The saved game is not deleted.
void StartInScene(std::string name);

}  // namespace lodestone
