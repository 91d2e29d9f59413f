#pragma once

#include <string>
#include <string_view>

namespace lodestone {

/// Replaces `out` with the characters of `text`. A malformed sequence gives U+FFFD.
void DecodeUtf8(std::string_view text, std::u32string& out);
/// The number of characters that `DecodeUtf8` gives.
int CountCharacters(std::string_view text);

}  // namespace lodestone
