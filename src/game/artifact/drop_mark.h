#pragma once

#include "engine/core/component.h"
#include "engine/core/layers.h"

namespace lodestone {

class MeshRenderer;

/// A mark on the ground where the object held by telekinesis would come to rest if it were let go
/// now. Without it, a player on a flat screen cannot tell how far off a lifted stone is.
class DropMark final : public Component {
 public:
  static void Describe(Type<DropMark>& type);

  /// How much wider than the held object's footprint the mark is drawn, so that its rim shows
  /// around the object even from above.
  float margin = 0.35f;
  /// Where the held object would land: the middle of its base. Valid while `shown`.
  Vec3 landing;
  bool shown = false;

 private:
  void Awake() override;
  void LateUpdate() override;
  void Hide();

  LayerMask ignoreMask;
  Handle<MeshRenderer> mesh;
  Quat orient;
};

}  // namespace lodestone
