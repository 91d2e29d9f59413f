/*
 * Steps coroutines and delayed method calls from fixed points of the frame. Starting a routine
 * runs it at once up to its first wait; the awaiters here record in its `RoutineState` what it
 * waits for, and `RunAfterUpdate`, `RunEndOfFrame` or the end of an awaited routine resumes it.
 * Ending a routine only sets a flag, and cancelling a call only clears its owner, so both lists
 * can be walked while callbacks run; `Sweep` erases the leftovers afterwards.
 */
#include "engine/core/scheduler.h"

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace lodestone {

struct detail::RoutineState {
  enum class Wait { kNothing, kTime, kEndOfFrame, kThisEndOfFrame, kRoutine };

  uint64_t id = 0;
  Component* owner = nullptr;
  // Only a view, so the text must outlast the routine.
  std::string_view name;
  Routine routine;
  // The deepest nested routine, which is the one `Resume` continues.
  Routine::promise_type* innermost = nullptr;
  Wait wait = Wait::kNothing;
  double wakeTime = 0;
  int64_t pausedFrame = 0;
  uint64_t awaited = 0;
  bool ended = false;
};

using detail::RoutineState;
using Wait = RoutineState::Wait;

namespace {

// Shared by successive schedulers, so an old id never matches a newer routine; 0 means none.
uint64_t lastRoutineId = 0;

/// Frame times add up with rounding errors; without the slack a wait could last a frame too long.
bool IsDue(double time) {
  // For a wake time of 2.0, a clock of 1.999995 is already due, while 1.9999 is not.
  constexpr double kSlack = 1e-5;
  return Time::now() + kSlack >= time;
}

void ReportFailure(Component& owner, const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    owner.ReportFault(error.what());
  }
}

}  // namespace

// Suspending hands control back to the loop in `Resume`, which finds no wait set and goes straight
// on with the nested routine.
void Routine::await_suspend(Frame caller) const {
  promise_type& nested = frame_.promise();
  nested.caller = &caller.promise();
  nested.state = nested.caller->state;
  nested.state->innermost = &nested;
}

void Pause::await_suspend(Routine::Frame waiter) const {
  RoutineState& state = *waiter.promise().state;
  state.wait = untilEndOfFrame ? Wait::kEndOfFrame : Wait::kTime;
  state.wakeTime = Time::now() + (seconds > 0 ? seconds : 0);
  // Keeps a pause of 0 seconds from ending in the frame it began.
  state.pausedFrame = Time::frame();
}

void RoutineId::await_suspend(Routine::Frame waiter) const {
  RoutineState& state = *waiter.promise().state;
  state.wait = Wait::kRoutine;
  state.awaited = id_;
}

bool RoutineId::running() const { return id_ != 0 && World::Get().scheduler().IsRunning(id_); }

void RoutineId::Stop() const {
  if (id_ != 0) World::Get().scheduler().Stop(id_);
}

// Defined here because `RoutineState` is incomplete in the header.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// The state is on the heap, so the promise's pointer to it survives growth of `routines_`. The
// routine may already have ended when its id is returned.
RoutineId Scheduler::Start(Component& owner, std::string_view name, Routine routine) {
  if (!routine.frame_ || owner.dying_ || !owner.object().activeInHierarchy()) return {};
  RoutineState& state = *routines_.emplace_back(std::make_unique<RoutineState>());
  state.id = ++lastRoutineId;
  state.owner = &owner;
  state.name = name;
  state.innermost = &routine.frame_.promise();
  state.innermost->state = &state;
  state.routine = std::move(routine);
  ++owner.routineCount_;
  Resume(state);
  return RoutineId(state.id);
}

RoutineState* Scheduler::Find(uint64_t id) const {
  // Ids only rise and erasing keeps the order, so the list is sorted.
  const auto found =
      std::ranges::lower_bound(routines_, id, {}, [](const auto& state) { return state->id; });
  return found != routines_.end() && (*found)->id == id ? found->get() : nullptr;
}

bool Scheduler::IsRunning(uint64_t id) const {
  const RoutineState* state = Find(id);
  return state && !state->ended;
}

void Scheduler::Stop(uint64_t id) {
  if (RoutineState* state = Find(id)) End(*state);
}

void Scheduler::Stop(Component& owner, std::string_view name) {
  if (owner.routineCount_ == 0) return;
  for (const auto& state : routines_) {
    if (state->owner == &owner && (name.empty() || state->name == name)) End(*state);
  }
}

// The coroutine's frame stays until the sweep, because the routine may be stopping itself.
void Scheduler::End(RoutineState& state) {
  // Counts down once, however often a routine is ended.
  if (!std::exchange(state.ended, true)) --state.owner->routineCount_;
}

void Scheduler::Resume(RoutineState& state) {
  state.wait = Wait::kNothing;
  while (!state.ended && state.wait == Wait::kNothing) {
    Routine::promise_type& promise = *state.innermost;
    const auto frame = Routine::Frame::from_promise(promise);
    frame.resume();
    if (!frame.done()) continue;  // It waits, or has entered a nested routine.
    if (promise.failure) ReportFailure(*state.owner, promise.failure);
    // A failure ends the whole chain, callers included; a normal finish goes on with the caller.
    if (promise.failure || !promise.caller) End(state);
    state.innermost = promise.caller;
  }
  if (!state.ended) return;
  // By index, because a resumed waiter may start routines and reallocate the list.
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineState& waiter = *routines_[i];
    if (!waiter.ended && waiter.wait == Wait::kRoutine && waiter.awaited == state.id) {
      Resume(waiter);
    }
  }
}

void Scheduler::RunAfterUpdate() {
  for (size_t i = 0, count = routines_.size(); i < count; ++i) {
    RoutineState& state = *routines_[i];
    if (state.ended) continue;
    const bool due =
        state.wait == Wait::kTime && state.pausedFrame < Time::frame() && IsDue(state.wakeTime);
    // Stopping a routine from outside wakes no waiter, so its waiters are picked up here.
    if (due || (state.wait == Wait::kRoutine && !IsRunning(state.awaited))) Resume(state);
  }
  RunTimedCalls();
}

void Scheduler::RunEndOfFrame() {
  // Mark first: a routine that asks for the end of the frame from here on gets the next one.
  for (const auto& state : routines_) {
    if (state->wait == Wait::kEndOfFrame) state->wait = Wait::kThisEndOfFrame;
  }
  for (size_t i = 0, count = routines_.size(); i < count; ++i) {
    RoutineState& state = *routines_[i];
    if (!state.ended && state.wait == Wait::kThisEndOfFrame) Resume(state);
  }
}

void Scheduler::Sweep() {
  std::erase_if(routines_, [](const auto& state) { return state->ended; });
  std::erase_if(calls_, [](const TimedCall& call) { return !call.owner; });
}

void Scheduler::AddCall(Component& owner, const MethodInfo& method, float delay, float interval) {
  calls_.push_back({&owner, &method, Time::now() + (delay > 0 ? delay : 0), interval});
}

void Scheduler::CancelCalls(const Component& owner, std::string_view method) {
  for (TimedCall& call : calls_) {
    if (call.owner == &owner && (method.empty() || call.method->name == method)) call.owner = {};
  }
}

// Unlike in `CancelCalls`, an empty name does not stand for all calls.
bool Scheduler::HasCall(const Component& owner, std::string_view method) const {
  return std::ranges::any_of(calls_, [&](const TimedCall& call) {
    return call.owner == &owner && call.method->name == method;
  });
}

void Scheduler::RunTimedCalls() {
  for (size_t i = 0, count = calls_.size(); i < count; ++i) {
    // A copy, since the method may add calls and reallocate the list.
    const TimedCall call = calls_[i];
    Component* owner = call.owner;
    if (!owner || !IsDue(call.due)) continue;
    if (call.interval >= 0) {
      // Set before the call, so that the method can still cancel it. With an interval of 0.5, a
      // call due at 2.0 and run at 2.01 is next due at 2.5, without drift; run at 3.2, it is next
      // due at 3.2, so missed turns are not all made up.
      calls_[i].due = std::max(call.due + call.interval, Time::now());
    } else {
      calls_[i].owner = {};
    }
    owner->Guarded([&] { call.method->Call(InstanceOf(*owner), {}); });
  }
}

}  // namespace lodestone
