#pragma once

// Both painters sit on an object with a camera, and paint textured mesh colliders.

#include <memory>

#include "engine/core/component.h"
#include "engine/render/texture.h"

namespace lodestone {

class StateMachine;

/// Paints a mask where the camera looks, while the machine "Scan - Controls" says "Scanning".
class ChangePixelColor final : public Component {
 public:
  static void Describe(Type<ChangePixelColor>& type);

  /// Fills the whole mask; it shows from the next frame that paints.
  void Success();

  Handle<Texture> startMaskTex;
  float totalPixels = 0;
  float pixelCounter = 0;
  Color maskFill = Color::White();
  Handle<StateMachine> theFSM;
  bool scanning = false;

 private:
  void Start() override;
  void Update() override;
  void PaintAround(glm::ivec2 centre);

  std::unique_ptr<Texture> maskTex;
};

/// A desktop tool that paints black blocks under the mouse while its left button is held.
class TexturePaint final : public Component {
 private:
  void Update() override;
};

}  // namespace lodestone
