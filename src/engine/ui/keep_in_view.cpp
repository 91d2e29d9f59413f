#include "engine/render/camera.h"

namespace lodestone {

/// Holds a panel level with the eyes. It appears straight ahead and then stays in that direction,
/// so that the player can look about it, until the head turns so far that it must be drawn along.
/// Its parent should not turn with the head.
class KeepInView final : public Component {
 public:
  static void Describe(Type<KeepInView>& type) {
    type.Field("distance", &KeepInView::distance_);
    type.Field("maxAngle", &KeepInView::maxAngle_);
  }

 private:
  void OnEnable() override { Follow(0); }
  void LateUpdate() override { Follow(maxAngle_); }

  void Follow(float slack) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Object& eye = camera->object();
    const float view = eye.eulerAngles().y;
    const float aside = Clamp(DeltaAngle(view, object().eulerAngles().y), -slack, slack);
    const Quat heading = Euler(0, view + aside, 0);
    object().SetPose(eye.position() + heading * kForward * distance_, heading);
  }

  float distance_ = 4;
  float maxAngle_ = 35;
};

LODESTONE_REGISTER(KeepInView);

}  // namespace lodestone
