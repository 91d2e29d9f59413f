#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace lodestone {

/// The program's log, on stderr. Safe on any thread.
class Log {
 public:
  enum class Level { kInfo, kWarning, kError };
  using Sink = std::function<void(Level, std::string_view)>;

  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::kInfo, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::kWarning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::kError, fmt::format(format, std::forward<Args>(args)...));
  }
  static void Write(Level level, std::string_view line);

  /// Switching the log off silences `Info` only: warnings and errors always get through.
  static void SetEnabled(bool enabled);
  static bool enabled();
  /// Sends lines to `sink` instead of stderr; an empty sink restores stderr.
  static void SetSink(Sink sink);
};

}  // namespace lodestone
