/*
 * Helpers for text: one keeps a locked pool of unique strings, the others work on views without
 * copying.
 */
#include "engine/core/strings.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <set>

namespace lodestone {

const std::string* Intern(std::string_view text) {
  static std::mutex mutex;
  // The nodes of a set never move, so pointers handed out earlier survive later insertions.
  static std::set<std::string, std::less<>> texts;
  const std::lock_guard lock(mutex);
  const auto found = texts.find(text);
  return found != texts.end() ? &*found : &*texts.emplace(text).first;
}

std::string_view TakeUntil(std::string_view& text, char separator) {
  const std::string_view taken = text.substr(0, text.find(separator));
  // "a,b" leaves "b"; without a separator the minimum stops at the end and leaves nothing.
  text.remove_prefix(std::min(taken.size() + 1, text.size()));
  return taken;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](unsigned char c) { return std::tolower(c); };
  return std::ranges::equal(a, b, {}, lower, lower);
}

}  // namespace lodestone
