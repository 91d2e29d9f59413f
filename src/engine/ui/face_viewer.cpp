#include "engine/render/camera.h"

namespace lodestone {

/// Keeps the text and images on its object turned to the main camera.
class FaceViewer final : public Component {
 public:
  static void Describe(Type<FaceViewer>& type) { type.Field("upright", &FaceViewer::upright_); }

 private:
  void LateUpdate() override {
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Object& eye = camera->object();
    const Vec3 away = object().position() - eye.position();
    object().SetRotation(upright_ ? LookRotation(ProjectOnPlane(away, kUp))
                                  : LookRotation(away, eye.up()));
  }

  bool upright_ = false;  // Turns about the vertical only.
};

LODESTONE_REGISTER(FaceViewer);

}  // namespace lodestone
