#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace lodestone {

class Component;
class MethodInfo;

/// Runs routines and timed calls. Components reach it through their own methods.
class Scheduler {
 public:
  Scheduler();
  ~Scheduler();

  RoutineId Start(Component& owner, std::string_view name, Routine routine);
  bool IsRunning(uint64_t id) const;
  void Stop(uint64_t id);
  /// An empty name stops all of the owner's routines.
  void Stop(Component& owner, std::string_view name);

  /// A negative interval calls once.
  void AddCall(Component& owner, const MethodInfo& method, float delay, float interval);
  /// An empty name cancels all of the owner's calls.
  void CancelCalls(const Component& owner, std::string_view method);
  bool HasCall(const Component& owner, std::string_view method) const;

  void RunAfterUpdate();
  void RunEndOfFrame();
  /// Frees what has ended. No routine may be executing, and the owners must still be in memory.
  void Sweep();

 private:
  struct TimedCall {
    Handle<Component> owner;
    const MethodInfo* method;
    double due;
    float interval;
  };

  detail::RoutineState* Find(uint64_t id) const;
  void Resume(detail::RoutineState& state);
  void End(detail::RoutineState& state);
  void RunTimedCalls();

  std::vector<std::unique_ptr<detail::RoutineState>> routines_;  // In order of id.
  std::vector<TimedCall> calls_;
};

}  // namespace lodestone
