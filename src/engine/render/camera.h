#pragma once

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/render/texture.h"

namespace lodestone {

class Renderer;

/// Looks along its object's forward axis and, while enabled, draws to the display or to a texture.
///
/// What it tells the game does not depend on the window: screen points are pixels from the lower
/// left of a screen of `kScreenSize`, or of the target texture.
class Camera final : public Component {
 public:
  static void Describe(Type<Camera>& type);
  static inline const Vec2 kScreenSize{1280, 720};

  /// The first enabled camera whose object is tagged "MainCamera", or null.
  static Camera* main();

  Vec2 pixelSize() const;
  /// Ignores the object's scale. The view looks along +z.
  Mat4 worldToCamera() const;
  /// As the graphics card takes it, also when drawing into a texture.
  Mat4 projection() const { return Projection(pixelSize().x / pixelSize().y); }
  Mat4 Projection(float aspect) const;

  /// Whether the renderer is on one of its layers and its bounds are in view.
  bool Sees(const Renderer& renderer) const;
  /// z is the distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 point) const;
  /// From the camera's position. The viewport runs from (0, 0), lower left, to (1, 1).
  Ray ViewportPointToRay(Vec2 point) const;
  Ray ScreenPointToRay(Vec2 point) const { return ViewportPointToRay(point / pixelSize()); }

  /// Vertical, in degrees.
  float fieldOfView = 70;
  float nearClipPlane = 0.1f;
  float farClipPlane = 1000;
  LayerMask cullingMask = LayerMask::All();
  /// Cameras with a target texture draw first, then the others, each kind by rising depth. On the
  /// display a later camera draws over the picture of the first.
  float depth = 0;
  Handle<RenderTexture> targetTexture;
  /// At the start of each frame the object's local pose becomes the tracked head pose. The game may
  /// overwrite it for the rest of that frame.
  bool headTracked = false;
  /// Shown where there is neither geometry nor sky.
  Color backgroundColor = Color::Black();
  // Kept for whoever sets them: pictures are always 8 bits deep, and cameras send no mouse events.
  bool allowHdr = false;
  LayerMask eventMask = LayerMask::All();

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lodestone
