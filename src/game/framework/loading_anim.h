#pragma once

#include <vector>

#include "engine/core/component.h"

namespace lodestone {

class Material;
class Texture;

/// The loading indicator: flips through its textures at an uneven pace, as opaque as the fade.
class LoadingAnim final : public Component {
 public:
  static void Describe(Type<LoadingAnim>& type);

  std::vector<Handle<Texture>> Textures;

 private:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  Routine Animate();

  Handle<Material> matLoading;
  size_t textIdx = 0;
};

}  // namespace lodestone
