#pragma once

#include <string>
#include <string_view>

namespace lodestone {

/// The one copy of this text, which lasts as long as the program. Safe on any thread.
const std::string* Intern(std::string_view text);

/// Gives what comes before the first `separator`, and leaves in `text` what comes after it.
std::string_view TakeUntil(std::string_view& text, char separator);

/// Only the case of ASCII letters is ignored.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace lodestone
