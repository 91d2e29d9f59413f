#pragma once

#include "engine/core/component.h"

namespace lodestone {

class ImageRenderer;
class TextRenderer;

/// A message panel that fades in, and deactivates itself once it has faded out.
class FadeMessage final : public Component {
 public:
  static void Describe(Type<FadeMessage>& type);

  /// Always starts from invisible.
  void ShowMessage();
  void HideMessage();
  void SetAlpha(float alpha);

  Handle<ImageRenderer> Background;
  Handle<TextRenderer> GUIText;
  float FadeTime = 0.75f;
  float curAlpha = 0;
  /// The change of alpha per second.
  float delta = 0;

 private:
  void Start() override;
  void Update() override;
};

}  // namespace lodestone
