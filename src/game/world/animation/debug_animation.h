#pragma once

#include <string>

#include "engine/core/component.h"

namespace lodestone {

class Camera;

/// For developers: a button on the screen that plays a clip of this object's `Animation`.
class DebugAnimation final : public Component {
 public:
  static void Describe(Type<DebugAnimation>& type);

  /// Empty for the default clip.
  std::string AnimNameToPlay;

 private:
  void LateUpdate() override;
  void OnDisable() override { Destroy(button.get()); }

  void ShowButton(const Camera& camera, Vec2 screenPoint);

  Handle<Object> button;
};

}  // namespace lodestone
