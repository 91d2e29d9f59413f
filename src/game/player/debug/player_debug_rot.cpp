#include "engine/render/camera.h"
#include "game/player/rig_widgets.h"

namespace lodestone {

/// Spins the view, a little faster in every frame.
class PlayerDebugRot final : public Component {
 public:
  static void Describe(Type<PlayerDebugRot>& type) {
    type.Field("XRotation", &PlayerDebugRot::XRotation);
    type.Field("YRotation", &PlayerDebugRot::YRotation);
    type.Field("ZRotation", &PlayerDebugRot::ZRotation);
  }

 private:
  static constexpr float kTurnGrowth = 0.25f;

  /// Without a controller the camera's parent is turned: the camera's own pose is the tracker's.
  void Awake() override {
    if (auto* controller = object().GetComponentInChildren<CameraController>()) {
      CameraRoot = controller->object();
    } else if (auto* camera = object().GetComponentInChildren<Camera>()) {
      CameraRoot = camera->object().parent();
    }
  }

  void Update() override {
    const Vec3 angles = CameraRoot->eulerAngles();
    XRotation = angles.x;
    ZRotation = angles.z;
    YRotation += kTurnGrowth;
    cameraRot = Normalized(cameraRot * AngleAxis(YRotation, kUp));
    CameraRoot->SetLocalRotation(cameraRot);
  }

  Handle<Object> CameraRoot;
  float XRotation = 0;  // A readout, as is `ZRotation`.
  float YRotation = 0;  // The turn per frame.
  float ZRotation = 0;
  Quat cameraRot = kIdentity;
};

LODESTONE_REGISTER(PlayerDebugRot);

}  // namespace lodestone
