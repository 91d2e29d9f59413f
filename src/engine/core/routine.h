#pragma once

// Routines are coroutines owned by a component:
//
//   Routine Door::CloseLater(float delay) {
//     co_await Seconds(delay);
//     while (!Shut()) co_await NextFrame();
//     co_await Rattle();                           // runs as a part of this routine
//     co_await lamp->StartRoutine(lamp->Blink());  // waits for a routine with a life of its own
//   }
//
// Take arguments by value, never write a capturing coroutine lambda, and test handles again after
// a wait.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace lodestone {

namespace detail {
struct RoutineState;
}

/// A routine that has not started. Pass it to `Component::StartRoutine`, or `co_await` it.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    detail::RoutineState* state = nullptr;
    promise_type* caller = nullptr;
    std::exception_ptr failure;
  };
  using Frame = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    std::swap(frame_, other.frame_);
    return *this;
  }
  ~Routine() {
    if (frame_) frame_.destroy();
  }

  bool await_ready() const { return !frame_; }
  void await_suspend(Frame caller) const;
  void await_resume() const {}

 private:
  friend class Scheduler;
  explicit Routine(Frame frame) : frame_(frame) {}

  Frame frame_;
};

/// Names a started routine. Awaiting it waits until that routine has ended or been stopped.
class RoutineId {
 public:
  RoutineId() = default;
  bool running() const;
  void Stop() const;

  bool await_ready() const { return !running(); }
  void await_suspend(Routine::Frame waiter) const;
  void await_resume() const {}

 private:
  friend class Scheduler;
  explicit RoutineId(uint64_t id) : id_(id) {}

  uint64_t id_ = 0;
};

/// What `Seconds`, `NextFrame` and `EndOfFrame` return.
struct [[nodiscard]] Pause {
  float seconds = 0;
  bool untilEndOfFrame = false;

  bool await_ready() const { return false; }
  void await_suspend(Routine::Frame waiter) const;
  void await_resume() const {}
};

/// Resumes after `Update` in the first later frame by which that much time has passed.
inline Pause Seconds(float seconds) { return {seconds}; }
inline Pause NextFrame() { return {}; }
/// Resumes after this frame has been drawn.
inline Pause EndOfFrame() { return {0, true}; }

}  // namespace lodestone
