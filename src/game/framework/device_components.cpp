/*
 * Small components that adjust cameras, anti-aliasing, threading and the scene's objects, from
 * engine callbacks or from methods registered by name. They work independently of one another.
 * What outlasts a single call is mostly static: one camera component at a time claims Instance,
 * and the threading choice sits in a flag that a shutdown hook clears.
 */
#include "game/framework/device_components.h"

#include "engine/content/asset.h"
#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "game/player/player_controller.h"

namespace lodestone {
namespace {

constexpr int kForcedSamples = 8;
constexpr float kForceDelay = 0.01f;

// The flag is static and so outlives the component that set it; without this reset the last choice
// would carry over.
const ShutdownHook kForgetThreading([] { MegaTurnOnThreading::threadingOn = false; });

// Markers that content may hold; they have no behaviour.
class qvPluginManager final : public Component {};
class qvPluginHolder final : public Asset {
 public:
  static void Describe(Type<qvPluginHolder>& type) { type.Folder("plugins"); }
};

}  // namespace

LODESTONE_REGISTER(HTCWaveVRSetup);
LODESTONE_REGISTER(SetWaveVRCameraSettings);
LODESTONE_REGISTER(GvrControllerInput);
LODESTONE_REGISTER(ForceAA);
LODESTONE_REGISTER(FPS);
LODESTONE_REGISTER(MegaTurnOnThreading);
LODESTONE_REGISTER(qvPluginManager);
LODESTONE_REGISTER(qvPluginHolder);

void HTCWaveVRSetup::Describe(Type<HTCWaveVRSetup>& type) {
  type.Field("WaveVRObjects", &HTCWaveVRSetup::WaveVRObjects);
  type.Field("WaveVRComponents", &HTCWaveVRSetup::WaveVRComponents);
  type.Method("RemoveWaveVR", &HTCWaveVRSetup::RemoveWaveVR);
  type.Method("EnableWaveVRComponents", &HTCWaveVRSetup::EnableWaveVRComponents);
}

void HTCWaveVRSetup::RemoveWaveVR() {
  for (const Handle<Object>& unused : WaveVRObjects) DestroyImmediate(unused);
  for (const Handle<Component>& unused : WaveVRComponents) DestroyImmediate(unused);
  // Goes last and through Destroy, not DestroyImmediate, because the component is still inside its
  // own method.
  Destroy(this);
}

void HTCWaveVRSetup::EnableWaveVRComponents() {
  for (Component* component : WaveVRComponents) {
    if (component) component->SetEnabled(true);
  }
}

void SetWaveVRCameraSettings::Describe(Type<SetWaveVRCameraSettings>& type) {
  type.Field("MainCam", &SetWaveVRCameraSettings::MainCam);
  type.Field("WaveVRCameras", &SetWaveVRCameraSettings::WaveVRCameras);
  type.Field("CullingMask", &SetWaveVRCameraSettings::CullingMask);
}

void SetWaveVRCameraSettings::Awake() {
  if (!MainCam) MainCam = Camera::main();
}

void SetWaveVRCameraSettings::OnEnable() {
  // A second copy switches itself off and leaves the claim with the first. OnDisable compares
  // before clearing, so that copy cannot release a claim it never held.
  if (Instance) return SetEnabled(false);
  Instance = this;
}

void SetWaveVRCameraSettings::OnDisable() {
  if (Instance == this) Instance = nullptr;
}

void SetWaveVRCameraSettings::Update() {
  // MainCam only decides whether to go on; none of its values are copied to the other cameras.
  if (!MainCam || WaveVRCameras.empty()) return SetEnabled(false);
  for (Camera* camera : WaveVRCameras) {
    if (!camera) continue;
    // Written again every frame, so a value set elsewhere lasts no longer than the next Update.
    camera->nearClipPlane = NearClipPlane;
    camera->farClipPlane = FarClipPlane;
    camera->cullingMask = CullingMask;
  }
}

void ForceAA::Describe(Type<ForceAA>& type) { type.Method("ChangeAA", &ForceAA::ChangeAA); }

void ForceAA::ChangeAA() { Graphics::Get().settings.samples = kForcedSamples; }

// The string has to match the name registered in Describe.
void ForceAA::Start() { CallAfter("ChangeAA", kForceDelay); }

void ForceAA::Update() {
  if (Input::Pressed(Key{'A'})) ChangeAA();
}

void FPS::Start() {
  if (const PlayerController* player = PlayerController::Instance) {
    // Keeping the local pose makes the display's offset count from the head. With no player it
    // stays where it was, and LateUpdate hides it either way.
    object().SetParent(player->LookAtTransform, Keep::kLocalPose);
  }
}

void MegaTurnOnThreading::Describe(Type<MegaTurnOnThreading>& type) {
  type.Field("enableThreading", &MegaTurnOnThreading::enableThreading);
}

}  // namespace lodestone
