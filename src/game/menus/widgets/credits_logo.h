/*
 * Declares a component whose two public calls each replace the fade in progress, so the latest
 * call wins.
 */
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace lodestone {

class ImageRenderer;
class TextRenderer;

/// Fades logos and texts in and out together.
class Credits_Logo final : public Component {
 public:
  static void Describe(Type<Credits_Logo>& type);

  void FadeIn();
  void FadeOut();

  std::vector<Handle<ImageRenderer>> Logos;
  std::vector<Handle<TextRenderer>> Text;
  float FadeTime = 2.5f;
  bool FadeInOnEnable = true;
  // Switches off the whole object, and with it anything else that sits on it.
  bool DisableAfterFadeOut = true;

 private:
  void OnEnable() override;
  void Start() override;
  Routine Fade(bool in);
  void SetAlpha(float alpha);
};

}  // namespace lodestone
