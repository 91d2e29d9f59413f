#pragma once

#include "engine/core/component.h"
#include "engine/core/event_list.h"

namespace lodestone {

class PlayerController;

/// A bar on a child of the player object that shows the fuel by its length.
class PlayerGasBar final : public Component {
 public:
  static void Describe(Type<PlayerGasBar>& type);

  float maxBarScale = 10;

 private:
  void Start() override;
  void Update() override;
  void SetLength(float length);

  Handle<PlayerController> playerContr;
  float barScaleFactor = 0;
};

/// A helmet that trails the head: in each `Delay` it turns to where the head was when that began.
class SmoothHelmetMovement final : public Component {
 public:
  static void Describe(Type<SmoothHelmetMovement>& type);
  /// Holds `rotationA` unless the two are well apart. Only meant for turns near the identity.
  static Quat smoothStepLerp(Quat rotationA, Quat rotationB, float time);

  Handle<Object> CameraTransform;
  Vec3 HelmetPositionOffset;
  float Delay = 0.25f;
  bool SmoothStepLerp = false;

 private:
  void Update() override;

  float timer = 0;
  Quat wantedRotation = kIdentity;
  Quat currentRotation = kIdentity;
};

/// Turns each snap turn into a level event, while enabled.
class SnapTurnTutorial final : public Component {
 public:
  static void Describe(Type<SnapTurnTutorial>& type);

  void OnSnapTurnExecuted() { OnSnapTurn.Invoke(); }

  EventList OnSnapTurn;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// Keeps `CameraMoveTransform` at this object's place less the camera's local offset.
class CameraController final : public Component {
 public:
  static void Describe(Type<CameraController>& type);

  Handle<Object> CameraMoveTransform;
  Handle<Object> MainCamera;

 private:
  void Start() override;
  void LateUpdate() override;

  float LocalY = 0;
};

/// Content may place these two; they do nothing.
class HandController final : public Component {
 public:
  static void Describe(Type<HandController>& type);

  void DrawDebugVectors(Vec3 /*objectVel*/, Vec3 /*headForward*/, Vec3 /*forwardF*/) {}

  Handle<Object> throwableGO;
  Handle<Object> TrackController;
};

class RigidBodyThrow final : public Component {};

}  // namespace lodestone
