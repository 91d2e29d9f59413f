#pragma once

#include <string>

#include "engine/device/devices.h"

struct SDL_Window;

namespace lodestone {

/// The desktop's display. It starts SDL's video and event handling, but reads no events itself.
/// It must outlive the engine that draws on it, and only one may exist at a time.
class Window final : public Display {
 public:
  struct Options {
    std::string title = "Lodestone";
    glm::ivec2 size{1280, 720};
    /// Needs no screen and shows nothing.
    bool offscreen = false;
  };

  /// Throws `std::runtime_error`, with the reason, when there is no screen or no OpenGL ES 3.0.
  explicit Window(const Options& options);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  std::vector<Mode> modes() const override;
  glm::ivec2 size() const override;
  void Present() override;
  SDL_Window* native() const { return window_; }

 private:
  [[noreturn]] void Fail(std::string_view what);
  void Close();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace lodestone
