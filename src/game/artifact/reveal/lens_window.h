#pragma once

#include "engine/core/component.h"

namespace lodestone {

class Camera;
class Renderer;

/// Sits on the camera of the looking glass and makes the glass a window. Each frame the camera sees
/// from the eye, towards the glass and as wide as the glass appears; the glass's material learns
/// where that picture lies, so that each point of the glass shows what lies behind it. What shows
/// through the glass then lines up with the world around it, however the hand holds it.
class LensWindow final : public Component {
 public:
  static void Describe(Type<LensWindow>& type);

  /// The glass: its middle is the object's position, and its material reads "_LensView".
  Handle<Renderer> Lens;
  /// Of the glass, in metres.
  float Radius = 0.165f;

 private:
  void Start() override;
  void LateUpdate() override;

  Handle<Camera> camera_;
};

}  // namespace lodestone
