#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/service.h"

namespace lodestone {

class Content;
struct Devices;
class World;

/// The frame loop, and the owner of all objects and services. One exists at a time.
class Engine {
 public:
  struct Options {
    uint64_t seed = 1;
    /// Work done on other threads takes effect on a fixed frame, which waits for it if need be.
    bool deterministic = true;
  };

  /// `devices` must outlive the engine.
  Engine(Devices& devices, Options options);
  /// Destroys scenes, then services, then assets, and then runs the `ShutdownHook`s.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get() { return *current_; }
  static bool exists() { return current_ != nullptr; }

  /// Runs one frame that lasts `seconds`.
  void Frame(float seconds);

  const Options& options() const { return options_; }
  Devices& devices() const { return devices_; }
  Content& content() const { return *content_; }
  World& world() const { return *world_; }

  /// While a system screen covers the game, frames take no time. Each change is sent to the active
  /// objects as the message "OnApplicationPause".
  void SetPaused(bool paused);

  /// Asks whoever runs the loop to stop after this frame.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  /// Frames per second that the loop should not exceed; 0 leaves it to the display.
  int targetFrameRate = 0;

 private:
  friend void detail::AdoptService(std::unique_ptr<Service>, void (*)());
  struct Adopted {
    std::unique_ptr<Service> service;
    void (*forget)();
  };

  void RunPhysicsSteps();
  void RunServices(void (Service::*turn)());

  static inline Engine* current_ = nullptr;
  Devices& devices_;
  Options options_;
  std::unique_ptr<Content> content_;
  std::unique_ptr<World> world_;
  std::vector<Adopted> services_;
  int64_t physicsSteps_ = 0;
  bool paused_ = false;
  bool quitRequested_ = false;
};

}  // namespace lodestone
