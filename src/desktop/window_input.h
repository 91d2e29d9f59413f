#pragma once

#include "desktop/desktop_input.h"

union SDL_Event;

namespace lodestone {

class Window;

/// Reads a window's events. It holds the mouse while the window has the focus; a click takes it
/// back after it was let go.
class WindowInput {
 public:
  explicit WindowInput(Window& window);

  /// The state for the next frame. A press and its release never fall in the same frame, so that
  /// quick clicks survive slow frames.
  const DesktopInput& Poll();
  bool closeRequested() const { return closeRequested_; }
  /// While false, the mouse is free although the window has the focus.
  void SetMouseWanted(bool wanted);

 private:
  /// False when the event has to wait for the next frame.
  bool Apply(const SDL_Event& event, const DesktopInput& before);
  void Capture(bool captured);

  Window& window_;
  DesktopInput state_;
  bool mouseWanted_ = true;
  bool captured_ = false;
  bool closeRequested_ = false;
};

}  // namespace lodestone
