/*
 * Decodes UTF-8 by taking one character at a time off the front of a view. Decoding and counting
 * share that step, so they agree on malformed text too.
 */
#include "engine/text/utf8.h"

#include <bit>

namespace lodestone {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCharacter = 0x10FFFF;

/// Removes the first character from a text that is not empty.
char32_t TakeCharacter(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  // The leading ones give the length: 0xE2 is 11100010, so 3 bytes. A single one marks a stray
  // continuation byte.
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  if (length == 1 || length > 4) return kReplacement;

  char32_t character = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    // The offending byte is not consumed, so it starts the next character.
    if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
    character = character << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  // Refuses overlong forms: C0 80 decodes to 0, below 0x80.
  constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
  const bool valid = character >= kSmallestOfLength[length] && character <= kLastCharacter;
  return valid && !surrogate ? character : kReplacement;
}

}  // namespace

void DecodeUtf8(std::string_view text, std::u32string& out) {
  out.clear();
  while (!text.empty()) out.push_back(TakeCharacter(text));
}

int CountCharacters(std::string_view text) {
  int count = 0;
  for (; !text.empty(); ++count) TakeCharacter(text);
  return count;
}

}  // namespace lodestone
