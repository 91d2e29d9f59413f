#pragma once

#include <exception>
#include <string_view>

#include "engine/core/component.h"

namespace lodestone {

/// The log, for a developer's own traces. Where a `context` is given, its path follows the message.
class Debug {
 public:
#ifdef NDEBUG
  static constexpr bool isDebugBuild = false;
#else
  static constexpr bool isDebugBuild = true;
#endif

  static void Log(const auto& message, const Object* context = nullptr) {
    Write(Level::kInfo, fmt::format("{}", message), context);
  }
  static void LogWarning(const auto& message, const Object* context = nullptr) {
    Write(Level::kWarning, fmt::format("{}", message), context);
  }
  static void LogError(const auto& message, const Object* context = nullptr) {
    Write(Level::kError, fmt::format("{}", message), context);
  }
  template <class... Args>
  static void LogFormat(fmt::format_string<Args...> format, Args&&... args) {
    lodestone::Log::Info(format, std::forward<Args>(args)...);
  }
  template <class... Args>
  static void LogWarningFormat(fmt::format_string<Args...> format, Args&&... args) {
    lodestone::Log::Warning(format, std::forward<Args>(args)...);
  }
  template <class... Args>
  static void LogErrorFormat(fmt::format_string<Args...> format, Args&&... args) {
    lodestone::Log::Error(format, std::forward<Args>(args)...);
  }
  static void LogException(const std::exception& exc) { LogError(exc.what()); }

  /// The line stays for `duration` seconds, and at least for this frame.
  static void DrawLine(Vec3 start, Vec3 end, Color color = Color::White(), float duration = 0,
                       bool depthTest = true);
  static void DrawRay(Vec3 start, Vec3 direction, Color color = Color::White(), float duration = 0,
                      bool depthTest = true) {
    DrawLine(start, start + direction, color, duration, depthTest);
  }

  // Assertions are switched off.
  static void Assert(bool /*condition*/, std::string_view /*msg*/ = {}) {}
  static void AssertFormat(bool /*condition*/, std::string_view /*msg*/, const auto&... /*args*/) {}

 private:
  using Level = lodestone::Log::Level;
  static void Write(Level level, std::string_view message, const Object* context);
};

}  // namespace lodestone
