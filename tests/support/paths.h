#pragma once

#include <filesystem>

namespace lodestone {

/// The top of the source tree.
std::filesystem::path SourceDirectory();

}  // namespace lodestone
