/*
 * Converts between the world, the camera's view and the screen, and decides what the camera sees.
 * Culling, screen points and rays all go through `projection()`, so they share one aspect ratio,
 * that of `pixelSize()`. Enabled cameras stand in a list in `Graphics`, which `main()` searches in
 * the order they were enabled.
 */
#include "engine/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/render/frustum.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"

namespace lodestone {

LODESTONE_REGISTER(Camera);

void Camera::Describe(Type<Camera>& type) {
  type.WakeFirst();
  type.Field("fieldOfView", &Camera::fieldOfView);
  type.Field("nearClipPlane", &Camera::nearClipPlane);
  type.Field("farClipPlane", &Camera::farClipPlane);
  type.Field("cullingMask", &Camera::cullingMask);
  type.Field("depth", &Camera::depth);
  type.Field("targetTexture", &Camera::targetTexture);
  type.Field("headTracked", &Camera::headTracked);
  type.Field("backgroundColor", &Camera::backgroundColor);
  type.Field("allowHdr", &Camera::allowHdr);
}

Camera* Camera::main() {
  for (Camera* camera : Graphics::Get().cameras_) {
    if (camera->object().HasTag("MainCamera")) return camera;
  }
  return nullptr;
}

Vec2 Camera::pixelSize() const {
  return targetTexture ? Vec2(targetTexture->width(), targetTexture->height()) : kScreenSize;
}

Mat4 Camera::worldToCamera() const {
  const Quat back = Inverse(object().rotation());
  // The inverse of a pose without scale: rotate back, and move by the negated position rotated the
  // same way.
  return Compose(back * -object().position(), back, kOne);
}

Mat4 Camera::Projection(float aspect) const {
  constexpr float kMinDepth = 0.001f;
  // The limits keep the matrix usable whatever the fields hold. Planes of 0 and 0 become 0.001 and
  // 0.002.
  const float nearPlane = std::max(nearClipPlane, kMinDepth);
  return glm::perspectiveLH_NO(Clamp(fieldOfView, 1, 179) * kDegToRad, aspect, nearPlane,
                               std::max(farClipPlane, nearPlane + kMinDepth));
}

bool Camera::Sees(const Renderer& renderer) const {
  return cullingMask.Contains(renderer.object().layer()) &&
         Frustum(projection() * worldToCamera()).Touches(renderer.bounds());
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
  const Vec4 clip = projection() * worldToCamera() * Vec4(point, 1);
  // Maps -1..1 to 0..1 after the division by w. A point with w = 0 has no projection and lands in
  // the middle of the screen.
  const Vec2 viewport = Vec2(clip) * DivideOr(0.5f, clip.w, 0) + 0.5f;
  return {viewport * pixelSize(), clip.w};
}

Ray Camera::ViewportPointToRay(Vec2 point) const {
  const Mat4 lens = projection();
  // Undoes the projection's two scale factors at depth 1. The viewport's centre (0.5, 0.5) gives
  // (0, 0, 1), straight ahead.
  const Vec3 direction((point * 2.0f - 1.0f) / Vec2(lens[0][0], lens[1][1]), 1);
  return {object().position(), object().TransformDirection(Normalized(direction))};
}

void Camera::OnEnable() { Graphics::Get().cameras_.push_back(this); }
void Camera::OnDisable() { std::erase(Graphics::Get().cameras_, this); }

}  // namespace lodestone
