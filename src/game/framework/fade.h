#pragma once

#include "engine/core/component.h"
#include "engine/core/curve.h"

namespace lodestone {

class Material;

/// Animates the opacity of the sphere around the head. Ask the game controller for fades: it serves
/// them one at a time.
class fade final : public Component {
 public:
  /// Every colour but white is drawn black.
  enum class FadeColors { kBlack, kWhite, kRed };

  static inline Handle<fade> Instance;
  static void Describe(Type<fade>& type);

  float Alpha() const { return fadeColor.a; }
  void SetAlpha(float alpha);
  /// Shows the sphere for a fade of that length. Does nothing while a fade is in progress.
  void Activate(float fadeTime);
  /// Hides the sphere.
  void Deactivate();
  /// Makes the view opaque at once.
  void InitFade();
  // Each runs one fade to its end.
  Routine FadeIn(float fadeTime, FadeColors colour);
  Routine FadeOut(float fadeTime, FadeColors colour);

  /// The fade sphere's material when content leaves it empty.
  Handle<Material> fadeMat;

 private:
  void Awake() override;
  Routine Run(float from, float to, float fadeTime, FadeColors colour);
  /// True once the fade has ended.
  bool UpdateFade();

  Curve easeInOut;
  float duration = 0;
  float time = 0;
  Color fadeColor;
};

}  // namespace lodestone
