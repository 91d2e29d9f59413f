/*
 * Filters log lines by level and passes them to the sink or stderr, one at a time under a mutex.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace lodestone {
namespace {

std::atomic<bool> infoEnabled = true;
std::mutex sinkMutex;
Log::Sink currentSink;

}  // namespace

void Log::Write(Level level, std::string_view line) {
  if (level == Level::kInfo && !infoEnabled) return;
  const std::lock_guard lock(sinkMutex);
  // Runs with the mutex held, so a sink must not write to the log or replace itself.
  if (currentSink) return currentSink(level, line);
  constexpr const char* kPrefixes[] = {"", "warning: ", "error: "};
  // The precision is needed because a `string_view` may lack a terminator.
  std::fprintf(stderr, "%s%.*s\n", kPrefixes[static_cast<int>(level)],
               static_cast<int>(line.size()), line.data());
}

void Log::SetEnabled(bool enabled) { infoEnabled = enabled; }

bool Log::enabled() { return infoEnabled; }

void Log::SetSink(Sink sink) {
  const std::lock_guard lock(sinkMutex);
  currentSink = std::move(sink);
}

}  // namespace lodestone
