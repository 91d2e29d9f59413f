/*
 * Folds SDL's queued events into the input state that one frame sees. Poll peeks at the head of
 * the queue, has Apply work it into state_ and removes it once Apply agrees, so the first event
 * that has to wait also holds back those behind it and their order is kept. Held keys and buttons
 * carry over in state_, while mouse movement and wheel start again from zero.
 */
#include "desktop/window_input.h"

#include <SDL.h>

#include "desktop/window.h"

namespace lodestone {
namespace {

std::optional<Key> KeyAt(SDL_Scancode code) {
  // SDL numbers the letters in a row, so the code two after SDL_SCANCODE_A gives 'A' + 2, which is
  // 'C'.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return Key('A' + code - SDL_SCANCODE_A);
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return Key('1' + code - SDL_SCANCODE_1);
  constexpr std::pair<SDL_Scancode, Key> kOthers[] = {
      {SDL_SCANCODE_0, Key{'0'}},
      {SDL_SCANCODE_TAB, Key::kTab},
      {SDL_SCANCODE_RETURN, Key::kReturn},
      {SDL_SCANCODE_KP_ENTER, Key::kReturn},
      {SDL_SCANCODE_ESCAPE, Key::kEscape},
      {SDL_SCANCODE_SPACE, Key::kSpace},
      {SDL_SCANCODE_UP, Key::kUp},
      {SDL_SCANCODE_DOWN, Key::kDown},
      {SDL_SCANCODE_LEFT, Key::kLeft},
      {SDL_SCANCODE_RIGHT, Key::kRight},
      {SDL_SCANCODE_LSHIFT, Key::kLeftShift},
      {SDL_SCANCODE_RSHIFT, Key::kRightShift},
      {SDL_SCANCODE_LCTRL, Key::kLeftControl},
      {SDL_SCANCODE_LALT, Key::kLeftAlt},
  };
  for (const auto& [scancode, key] : kOthers) {
    if (scancode == code) return key;
  }
  return std::nullopt;
}

std::optional<MouseButton> ButtonAt(int index) {
  if (index == SDL_BUTTON_LEFT) return MouseButton::kLeft;
  if (index == SDL_BUTTON_RIGHT) return MouseButton::kRight;
  if (index == SDL_BUTTON_MIDDLE) return MouseButton::kMiddle;
  return std::nullopt;
}

/// Sets a control, unless that would undo a change made in this same frame.
template <size_t N, class Control>
bool Change(std::bitset<N>& now, const std::bitset<N>& before, std::optional<Control> control,
            bool down) {
  // An input with no mapping counts as dealt with; false would leave its event at the head of the
  // queue and block the rest.
  if (!control) return true;
  const auto index = static_cast<size_t>(*control);
  // If a key was up before the frame, a press sets it and a release in the same frame waits: now
  // is 1, before is 0, down is false. A repeated press passes, as it changes nothing.
  if (now[index] != before[index] && now[index] != down) return false;
  now[index] = down;
  return true;
}

}  // namespace

WindowInput::WindowInput(Window& window) : window_(window) { Capture(true); }

const DesktopInput& WindowInput::Poll() {
  state_.mouseDelta = {};
  state_.wheel = 0;
  const DesktopInput before = state_;
  SDL_PumpEvents();
  SDL_Event event;
  const auto next = [&](SDL_eventaction action) {
    return SDL_PeepEvents(&event, 1, action, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
  };
  while (next(SDL_PEEKEVENT) && Apply(event, before)) next(SDL_GETEVENT);
  return state_;
}

bool WindowInput::Apply(const SDL_Event& event, const DesktopInput& before) {
  switch (event.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        Capture(false);
        state_.mouseButtons.reset();
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return Change(state_.keys, before.keys, KeyAt(event.key.keysym.scancode),
                    event.type == SDL_KEYDOWN);
    case SDL_MOUSEBUTTONDOWN:
      if (!captured_) {
        // The click that takes the mouse back ends here and does not show up as a button press.
        Capture(mouseWanted_);
        break;
      }
      [[fallthrough]];
    case SDL_MOUSEBUTTONUP:
      return Change(state_.mouseButtons, before.mouseButtons, ButtonAt(event.button.button),
                    event.type == SDL_MOUSEBUTTONDOWN);
    case SDL_MOUSEMOTION:
      // SDL counts y down from the top: in a window 720 high, 20 becomes 700.
      state_.mousePosition = Vec2(event.motion.x, window_.size().y - event.motion.y);
      if (captured_) state_.mouseDelta += Vec2(event.motion.xrel, -event.motion.yrel);
      break;
    case SDL_MOUSEWHEEL:
      if (captured_) state_.wheel += event.wheel.preciseY;
      break;
    default:
      break;
  }
  return true;
}

void WindowInput::SetMouseWanted(bool wanted) {
  // Acts on a change alone, so repeating true does not grab a mouse that a loss of focus let go.
  if (std::exchange(mouseWanted_, wanted) != wanted) Capture(wanted);
}

void WindowInput::Capture(bool captured) {
  captured_ = captured;
  SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

}  // namespace lodestone
