#include "game/artifact/reveal/lens_window.h"

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace lodestone {
namespace {

const PropertyId kLensView("_LensView");
/// With the eye nearer the glass's middle than its radius and this, the glass's camera would have
/// to see nearly a half turn wide; it then keeps the last view it had.
constexpr float kNearestGlass = 0.05f;

}  // namespace

LODESTONE_REGISTER(LensWindow);

void LensWindow::Describe(Type<LensWindow>& type) {
  type.Field("Lens", &LensWindow::Lens);
  type.Field("Radius", &LensWindow::Radius);
}

void LensWindow::Start() { camera_ = GetComponent<Camera>(); }

void LensWindow::LateUpdate() {
  const Camera* eye = Camera::main();
  if (!camera_ || !Lens || !eye || eye == camera_.get()) return;
  const Object& view = eye->object();
  const Vec3 sight = Lens->object().position() - view.position();
  const float distance = Length(sight);
  if (distance <= Radius + kNearestGlass) return;

  object().SetPosition(view.position());
  object().SetRotation(LookRotation(sight, view.up()));
  // The whole glass, seen from the eye, and nothing nearer than the glass: the helmet is not seen
  // through it. The hand holds the glass at a slant, so the view is as wide as the ball round the
  // glass, which a rim tilted towards the eye can fill, and not only as the glass seen face on.
  camera_->fieldOfView = 2 * std::asin(Radius / distance) * kRadToDeg;
  camera_->nearClipPlane = distance - Radius;
  if (Material* glass = Lens->material()) {
    glass->SetMatrix(kLensView, camera_->projection() * camera_->worldToCamera());
  }
}

}  // namespace lodestone
