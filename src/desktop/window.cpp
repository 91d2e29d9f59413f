#include "desktop/window.h"

#include <SDL.h>
#include <fmt/core.h>

#include <stdexcept>

#ifdef __SANITIZE_ADDRESS__
// Keeps the graphics driver loaded: once it is unloaded, what its globals hold looks leaked.
extern "C" int dlclose(void* /*library*/) noexcept { return 0; }
#endif

namespace lodestone {
namespace {

constexpr std::string_view kOffscreenDriver = "offscreen";

}  // namespace

Window::Window(const Options& options) {
  if (options.offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, kOffscreenDriver.data(), SDL_HINT_OVERRIDE);
    // Nobody reads the quit event into which SDL would turn an interrupt.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("there is no screen");
  // Without a screen SDL falls back on drawing unseen, which is only of use when asked for.
  if (SDL_GetCurrentVideoDriver() == kOffscreenDriver && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    SDL_SetError("no display server was found");
    Fail("there is no screen");
  }

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
    SDL_GL_SetAttribute(channel, 8);
  }
  // The window only receives finished pictures.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       options.size.x, options.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (window_) context_ = SDL_GL_CreateContext(window_);
  if (!context_) Fail("OpenGL ES 3.0 is not available");
  SDL_GL_SetSwapInterval(options.offscreen ? 0 : 1);
}

Window::~Window() { Close(); }

std::vector<Display::Mode> Window::modes() const {
  std::vector<Mode> offered;
  const int screen = SDL_GetWindowDisplayIndex(window_);
  for (int index = 0; index < SDL_GetNumDisplayModes(screen); ++index) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(screen, index, &mode) == 0) {
      offered.push_back({{mode.w, mode.h}, mode.refresh_rate});
    }
  }
  return offered;
}

glm::ivec2 Window::size() const {
  glm::ivec2 size;
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

void Window::Fail(std::string_view what) {
  const std::string reason = fmt::format("{} ({})", what, SDL_GetError());
  Close();
  throw std::runtime_error(reason);
}

void Window::Close() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

}  // namespace lodestone
