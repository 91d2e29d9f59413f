/*
 * Fades a panel's image and text together by moving one alpha value a little each frame. Showing
 * and hiding just set the signed rate in `delta`; `Update` does the moving, and switches the
 * object off at the end of a fade-out.
 */
#include "game/menus/fade_message.h"

#include "engine/text/text_renderer.h"
#include "engine/ui/image_renderer.h"

namespace lodestone {
namespace {

/// A fade of no length takes a frame.
float RateOf(float fadeTime) {
  constexpr float kShortestFade = 1e-4f;
  // With the default 0.75 s the rate is about 1.33 per second. A time of 0 gives 10000 per second,
  // which `Clamp01` cuts to a full fade in one ordinary frame.
  return 1 / std::max(fadeTime, kShortestFade);
}

}  // namespace

LODESTONE_REGISTER(FadeMessage);

void FadeMessage::Describe(Type<FadeMessage>& type) {
  type.Field("Background", &FadeMessage::Background);
  type.Field("GUIText", &FadeMessage::GUIText);
  type.Field("FadeTime", &FadeMessage::FadeTime);
  type.Field("curAlpha", &FadeMessage::curAlpha);
  type.Field("delta", &FadeMessage::delta);
  type.Method("ShowMessage", &FadeMessage::ShowMessage);
  type.Method("HideMessage", &FadeMessage::HideMessage);
  type.Method("SetAlpha", &FadeMessage::SetAlpha);
}

void FadeMessage::ShowMessage() {
  curAlpha = 0;
  delta = RateOf(FadeTime);
  // Applied before the object is activated, so that it does not appear with the alpha of its last
  // showing.
  SetAlpha(0);
  object().SetActive(true);
}

// The fade starts from the current alpha: hidden at 0.5 with a FadeTime of 0.75, the panel is gone
// after 0.375 s.
void FadeMessage::HideMessage() { delta = -RateOf(FadeTime); }

// Leaves `curAlpha` alone, so on an active panel the next `Update` overwrites a value set from
// outside.
void FadeMessage::SetAlpha(float alpha) {
  if (Background) Background->color.a = alpha;
  if (GUIText) GUIText->color.a = alpha;
}

void FadeMessage::Start() { SetAlpha(curAlpha); }

void FadeMessage::Update() {
  curAlpha = Clamp01(curAlpha + delta * Time::delta());
  SetAlpha(curAlpha);
  // The sign test keeps a panel that is just starting to fade in, also at alpha 0, from being
  // switched off. The exact comparison works because the clamp yields exactly 0.
  if (delta < 0 && curAlpha == 0) object().SetActive(false);
}

}  // namespace lodestone
