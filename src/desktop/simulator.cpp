#include "desktop/simulator.h"

namespace lodestone {
namespace {

constexpr float kDegreesPerPixel = 0.12f;
constexpr float kMaxPitch = 85;

}  // namespace

InputSample Simulator::Sample(float /*frameTime*/) {
  const bool swinging = input.Held(MouseButton::kRight);
  Vec2& steered = swinging ? arm_ : look_;
  steered += Vec2(input.mouseDelta.x, -input.mouseDelta.y) * kDegreesPerPixel;
  steered.y = Clamp(steered.y, -kMaxPitch, kMaxPitch);
  if (!swinging) arm_ = {};

  InputSample sample;
  sample.headRotation = Euler(look_.y, look_.x, 0);
  ControllerSample& controller = sample.controllers[static_cast<size_t>(Hand::kRight)];
  controller.connected = true;
  controller.orientation = Euler(look_.y + arm_.y, look_.x + arm_.x, 0);
  controller.touch = Vec2(input.Held(Key{'D'}) - input.Held(Key{'A'}),
                          input.Held(Key{'W'}) - input.Held(Key{'S'}));
  controller.touching = controller.touch != Vec2();
  controller.buttons[static_cast<size_t>(Button::kTrigger)] = input.Held(MouseButton::kLeft);
  controller.buttons[static_cast<size_t>(Button::kTouchpad)] = input.Held(Key::kSpace);
  controller.buttons[static_cast<size_t>(Button::kBack)] = input.Held(Key::kEscape);

  if (debugKeys_) {
    sample.keys = input.keys;
    sample.mouseButtons = input.mouseButtons;
    sample.mousePosition = input.mousePosition;
    sample.mouseDelta = input.mouseDelta;
  }
  return sample;
}

}  // namespace lodestone
