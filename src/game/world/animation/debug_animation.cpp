/*
 * Draws a button in front of the main camera and tests the mouse against the same rectangle in
 * pixels, so picture and click area agree without a collider. A click inside it plays the chosen
 * clip.
 */
#include "game/world/animation/debug_animation.h"

#include "engine/animation/animation.h"
#include "engine/content/template.h"
#include "engine/device/input.h"
#include "engine/render/camera.h"

namespace lodestone {
namespace {

/// It is drawn in pixels.
constexpr std::string_view kButtonTemplate = "templates/world/debug_animation_button.yaml";
/// From the screen's upper left corner.
const Vec2 kButtonCorner{50, 100};
const Vec2 kButtonSize{150, 50};
constexpr float kButtonDistance = 1;

}  // namespace

LODESTONE_REGISTER(DebugAnimation);

void DebugAnimation::Describe(Type<DebugAnimation>& type) {
  type.Field("AnimNameToPlay", &DebugAnimation::AnimNameToPlay);
}

void DebugAnimation::LateUpdate() {
  const Camera* camera = Camera::main();
  if (!camera) return;
  Vec2 middle = kButtonCorner + kButtonSize / 2.0f;
  // The corner is measured downwards but the mouse upwards, so y is flipped: the middle (125, 125)
  // becomes (125, 955) on a screen 1080 pixels high.
  middle.y = camera->pixelSize().y - middle.y;
  ShowButton(*camera, middle);

  // Doubling the distance from the middle lets it be compared with the full size: 75 pixels
  // sideways is the last hit.
  const Vec2 offset = glm::abs(Input::current().mousePosition - middle) * 2.0f;
  if (Input::Pressed(MouseButton::kLeft) && offset.x <= kButtonSize.x &&
      offset.y <= kButtonSize.y) {
    if (Animation* animation = GetComponent<Animation>()) animation->Play(AnimNameToPlay);
  }
}

void DebugAnimation::ShowButton(const Camera& camera, Vec2 screenPoint) {
  if (!button) {
    const Template* look = LoadAsset<Template>(kButtonTemplate);
    button = look ? look->Instantiate(&camera.object()) : nullptr;
  }
  const Vec2 screen = camera.pixelSize();
  // The view's height at the button's distance, shared among the pixels: 90 degrees and 1000
  // pixels give 0.002 units each.
  const float pixel = 2 * kButtonDistance * std::tan(camera.fieldOfView * kDegToRad / 2) / screen.y;
  button->SetLocalPosition(Vec3((screenPoint - screen / 2.0f) * pixel, kButtonDistance));
  button->SetLocalScale(kOne * pixel);
}

}  // namespace lodestone
