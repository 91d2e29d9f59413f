#pragma once

#include <cstdint>
#include <string_view>

namespace lodestone {

/// h = h * 31 + c over the UTF-16 code units of a UTF-8 text, wrapping. Saves depend on its values.
int32_t StringHash(std::string_view text);

}  // namespace lodestone
