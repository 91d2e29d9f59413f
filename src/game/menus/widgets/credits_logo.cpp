/*
 * Fades a group of images and texts by writing one alpha to all of them each frame. `FadeIn` and
 * `FadeOut` both run the `Fade` routine, and enabling the object can start a fade in by itself. A
 * finished fade out can switch the object off, so that enabling it again replays the cycle.
 */
#include "game/menus/widgets/credits_logo.h"

#include "engine/text/text_renderer.h"
#include "engine/ui/image_renderer.h"

namespace lodestone {

LODESTONE_REGISTER(Credits_Logo);

void Credits_Logo::Describe(Type<Credits_Logo>& type) {
  type.Field("Logos", &Credits_Logo::Logos);
  type.Field("Text", &Credits_Logo::Text);
  type.Field("FadeTime", &Credits_Logo::FadeTime);
  type.Field("FadeInOnEnable", &Credits_Logo::FadeInOnEnable);
  type.Field("DisableAfterFadeOut", &Credits_Logo::DisableAfterFadeOut);
  type.Method("FadeIn", &Credits_Logo::FadeIn);
  type.Method("FadeOut", &Credits_Logo::FadeOut);
}

void Credits_Logo::FadeIn() {
  // Two fades running at once would write different alphas in the same frame.
  StopAllRoutines();
  StartRoutine(Fade(true));
}

void Credits_Logo::FadeOut() {
  StopAllRoutines();
  StartRoutine(Fade(false));
}

void Credits_Logo::OnEnable() {
  if (FadeInOnEnable) FadeIn();
}

void Credits_Logo::Start() { SetAlpha(0); }

Routine Credits_Logo::Fade(bool in) {
  // A fade starts from its full range, not from the current alpha: a fade out begun at 0.4 jumps
  // to 1 first.
  SetAlpha(in ? 0 : 1);
  for (float progress = 0; progress < 1;) {
    co_await NextFrame();
    // With a `FadeTime` of 2.5, a frame of 0.1 s adds 0.04. The clamp makes the last step land on
    // exactly 1, and a time of 0 or less finishes after one frame.
    progress = FadeTime > 0 ? Clamp01(progress + Time::delta() / FadeTime) : 1;
    SetAlpha(in ? progress : 1 - progress);
  }
  if (!in && DisableAfterFadeOut) object().SetActive(false);
}

void Credits_Logo::SetAlpha(float alpha) {
  for (ImageRenderer* logo : Logos) {
    if (logo) logo->color.a = alpha;
  }
  for (TextRenderer* text : Text) {
    if (text) text->color.a = alpha;
  }
}

}  // namespace lodestone
