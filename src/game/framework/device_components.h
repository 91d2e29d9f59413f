#pragma once

// Small components that adjust one detail of the device each.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/device/input.h"

namespace lodestone {

/// Removes the listed parts of a headset that the game does not use, and then itself.
class HTCWaveVRSetup final : public Component {
 public:
  static void Describe(Type<HTCWaveVRSetup>& type);

  void RemoveWaveVR();
  void EnableWaveVRComponents();

  std::vector<Handle<Object>> WaveVRObjects;
  std::vector<Handle<Component>> WaveVRComponents;

 private:
  void Awake() override { RemoveWaveVR(); }
};

/// Holds the clip planes and culling mask of that headset's eye cameras.
class SetWaveVRCameraSettings final : public Component {
 public:
  static constexpr float NearClipPlane = 0.1f;
  static constexpr float FarClipPlane = 5000;

  static inline Handle<SetWaveVRCameraSettings> Instance;
  static void Describe(Type<SetWaveVRCameraSettings>& type);

  Handle<Camera> MainCam;
  std::vector<Handle<Camera>> WaveVRCameras;
  LayerMask CullingMask = ~LayerMask::Of(kLookingGlassLayer);

 private:
  static constexpr int kLookingGlassLayer = 9;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

/// The input of a Daydream controller, which is in whichever hand the player has chosen.
class GvrControllerInput final : public Component {
 public:
  static Hand hand() { return Input::current().dominantHand; }
};

/// Asks for the most anti-aliasing, just after the start and whenever the A key goes down.
class ForceAA final : public Component {
 public:
  static void Describe(Type<ForceAA>& type);

  void ChangeAA();

 private:
  void Start() override;
  void Update() override;
};

/// Moves a frame-rate display under the head camera, and keeps it hidden.
class FPS final : public Component {
 private:
  void Start() override;
  void LateUpdate() override { object().SetActive(false); }
};

/// Chooses whether meshes may be deformed on other threads.
class MegaTurnOnThreading final : public Component {
 public:
  /// The choice in force.
  static inline bool threadingOn = false;
  static void Describe(Type<MegaTurnOnThreading>& type);

  bool enableThreading = true;

 private:
  void Start() override { threadingOn = enableThreading; }
};

}  // namespace lodestone
