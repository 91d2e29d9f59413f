#pragma once

#include <memory>

namespace lodestone {

/// State that exists once per run of the engine, with a turn in each frame. It is made on first use
/// by `GetService`, and destroyed after the scenes and before the assets, newest first.
class Service {
 public:
  Service() = default;
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;
  virtual ~Service() = default;

  // In the order of a frame.
  /// After the devices are sampled, before `Start`.
  virtual void BeginFrame() {}
  /// In each physics step, after `FixedUpdate`.
  virtual void StepPhysics() {}
  /// After `Update`, routines and timed calls.
  virtual void Animate() {}
  /// After `LateUpdate`, when poses are final.
  virtual void PrepareRender() {}
  virtual void Render() {}
  /// After the end-of-frame routines and destruction.
  virtual void EndFrame() {}
};

namespace detail {
/// Hands the service to the engine, which calls `forget` when it destroys it.
void AdoptService(std::unique_ptr<Service> service, void (*forget)());
template <class T>
inline T* serviceInstance = nullptr;
}  // namespace detail

/// Null until something has asked for the service.
template <class T>
T* FindService() {
  return detail::serviceInstance<T>;
}

template <class T>
T& GetService() {
  if (!detail::serviceInstance<T>) {
    auto service = std::make_unique<T>();
    detail::serviceInstance<T> = service.get();
    detail::AdoptService(std::move(service), [] { detail::serviceInstance<T> = nullptr; });
  }
  return *detail::serviceInstance<T>;
}

/// Puts static state back whenever an engine shuts down, so that the next one in this process
/// starts as a new process would. Define it at namespace scope:
///   const ShutdownHook kForgetWarp([] { CheckPoint::WarpingPlayerToCP = false; });
struct ShutdownHook {
  explicit ShutdownHook(void (*reset)());
};

}  // namespace lodestone
