#pragma once

#include <span>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/ui/pointer.h"

namespace lodestone {

/// Lets the event system find colliders, triggers included, through the camera on this object.
/// Whatever is to be pointed at needs a collider: text and images alone are not hit.
///
///   - Raycaster: {layers: {except: [Ignore Raycast, Player]}}
///   - Raycaster: {layers: [UI], priority: 1}   # menus win even from behind a wall
class Raycaster final : public Component {
 public:
  static void Describe(Type<Raycaster>& type);
  /// The enabled ones, oldest first.
  static std::span<const Handle<Raycaster>> All();

  /// The nearest hit, measured from the camera's position.
  PointerHit Cast(Vec2 screenPosition) const;

  LayerMask layers = ~LayerMask::Of(kIgnoreRaycastLayer);
  int priority = 0;

 private:
  void OnEnable() override;
  void OnDisable() override;

  Handle<Camera> camera_;
};

}  // namespace lodestone
