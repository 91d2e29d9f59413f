/*
 * Drives the alpha of one material along an eased curve and shows or hides the fade sphere to
 * match. FadeIn and FadeOut share one coroutine, which sets the starting alpha, shows the sphere
 * and then steps once a frame until the duration has passed. Curve, clock and colour belong to the
 * component, so overlapping fades would overwrite each other's.
 */
#include "game/framework/fade.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/framework/game_controller.h"

namespace lodestone {
namespace {

/// A fade that has run for less than this counts as not begun.
constexpr float kBegunTime = 0.01f;
constexpr float kInvisibleAlpha = 0.01f;

Object* Sphere() {
  return GameController::Instance ? GameController::Instance->FadeSphere.get() : nullptr;
}

void ShowSphere(bool shown) {
  if (Object* sphere = Sphere()) sphere->SetActive(shown);
}

Material* MaterialOn(const Object* object) {
  Renderer* renderer = object ? object->GetComponent<Renderer>() : nullptr;
  return renderer ? renderer->material() : nullptr;
}

}  // namespace

LODESTONE_REGISTER(fade);

void fade::Describe(Type<fade>& type) {
  using enum FadeColors;
  type.Enum<FadeColors>({{"kBlack", kBlack}, {"kWhite", kWhite}, {"kRed", kRed}});
  type.Field("fadeMat", &fade::fadeMat);
  type.Method("Alpha", &fade::Alpha);
  type.Method("SetAlpha", &fade::SetAlpha);
  type.Method("Activate", &fade::Activate);
  type.Method("Deactivate", &fade::Deactivate);
  type.Method("InitFade", &fade::InitFade);
  type.Method("FadeIn", &fade::FadeIn);
  type.Method("FadeOut", &fade::FadeOut);
}

void fade::Awake() {
  if (Instance) return Destroy(this);
  Instance = this;
  // If this finds nothing, SetAlpha tries the component's own object later.
  if (!fadeMat) fadeMat = MaterialOn(Sphere());
}

void fade::SetAlpha(float alpha) {
  fadeColor.a = alpha;
  if (!fadeMat) fadeMat = MaterialOn(&object());
  if (fadeMat) fadeMat->SetColor(fadeColor);
}

void fade::Activate(float fadeTime) {
  if (time >= kBegunTime) return;
  SetEnabled(true);
  time = 0;
  duration = fadeTime;
  ShowSphere(true);
}

void fade::Deactivate() {
  ShowSphere(false);
  SetEnabled(false);
}

void fade::InitFade() {
  SetAlpha(1);
  Activate(0);
}

// The alpha is the sphere's, not the view's, so fading the view in runs from 1 to 0.
Routine fade::FadeIn(float fadeTime, FadeColors colour) { return Run(1, 0, fadeTime, colour); }

Routine fade::FadeOut(float fadeTime, FadeColors colour) { return Run(0, 1, fadeTime, colour); }

Routine fade::Run(float from, float to, float fadeTime, FadeColors colour) {
  // A zero or negative time gives a curve of no length, and the first UpdateFade jumps straight to
  // the end value.
  easeInOut = Curve::EaseInOut(0, from, std::max(fadeTime, 0.0f), to);
  fadeColor = colour == FadeColors::kWhite ? Color::White() : Color::Black();
  SetAlpha(from);
  Activate(fadeTime);
  // Set again because Activate returns early while an earlier fade's clock is running, which would
  // leave that fade's duration in force.
  duration = fadeTime;
  while (!UpdateFade()) co_await NextFrame();
}

bool fade::UpdateFade() {
  time += Time::delta();
  if (time < duration) {
    SetAlpha(easeInOut.Evaluate(time));
    return false;
  }
  // Not at `time`: of two overlapping fades, the first to end has put that back to zero.
  SetAlpha(easeInOut.Evaluate(easeInOut.endTime()));
  // A fade in ends at 0 and hides the sphere; a fade out ends at 1 and must leave it covering the
  // view.
  if (Alpha() <= kInvisibleAlpha) ShowSphere(false);
  duration = 0;
  // Activate refuses to start while this is 0.01 or more, so the next fade depends on the reset.
  time = 0;
  return true;
}

}  // namespace lodestone
