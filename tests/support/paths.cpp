/*
 * Turns the `LODESTONE_SOURCE_DIR` macro, fixed at compile time, into a path.
 */
#include "support/paths.h"

namespace lodestone {

std::filesystem::path SourceDirectory() { return LODESTONE_SOURCE_DIR; }

}  // namespace lodestone
