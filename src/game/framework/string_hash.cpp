/*
 * Hashes text by its UTF-16 code units although it arrives as UTF-8, decoding it first and
 * splitting the characters that need a surrogate pair.
 */
#include "game/framework/string_hash.h"

#include "engine/text/utf8.h"

namespace lodestone {

int32_t StringHash(std::string_view text) {
  constexpr uint32_t kFirstPaired = 0x10000, kHighSurrogate = 0xD800, kLowSurrogate = 0xDC00;
  constexpr uint32_t kSurrogateRange = 0x400;

  thread_local std::u32string characters;
  DecodeUtf8(text, characters);
  uint32_t hash = 0;
  const auto add = [&hash](uint32_t codeUnit) { hash = hash * 31 + codeUnit; };
  for (const uint32_t character : characters) {
    if (character < kFirstPaired) {
      add(character);
    } else {
      // U+1F600 leaves 0xF600 here, which gives 0xD83D and then 0xDE00.
      add(kHighSurrogate + (character - kFirstPaired) / kSurrogateRange);
      add(kLowSurrogate + (character - kFirstPaired) % kSurrogateRange);
    }
  }
  return static_cast<int32_t>(hash);
}

}  // namespace lodestone
