/*
 * Runs a routine from OnEnable that changes the texture, while LateUpdate copies the fade's alpha
 * to the same material.
 */
#include "game/framework/loading_anim.h"

#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/framework/fade.h"

namespace lodestone {
namespace {

constexpr float kMaxOffset = 0.02f;
constexpr float kMinHold = 0.25f;
constexpr float kMaxHold = 0.5f;

}  // namespace

LODESTONE_REGISTER(LoadingAnim);

void LoadingAnim::Describe(Type<LoadingAnim>& type) {
  type.Field("Textures", &LoadingAnim::Textures);
}

void LoadingAnim::Awake() { matLoading = Handle(GetComponent<Renderer>())->material(); }

void LoadingAnim::OnEnable() { StartRoutine(Animate()); }

void LoadingAnim::LateUpdate() {
  if (fade::Instance) matLoading->SetColor(Color::White().WithAlpha(fade::Instance->Alpha()));
}

Routine LoadingAnim::Animate() {
  // An empty list ends the routine at once, which also keeps the modulo below from dividing by
  // zero.
  while (!Textures.empty()) {
    // Advances before showing, so three textures appear as 1, 2, 0, 1.
    textIdx = (textIdx + 1) % Textures.size();
    matLoading->SetMainTexture(Textures[textIdx]);
    // The indicator shifts once a round, by up to 0.02 in x and y, with its depth kept.
    if (textIdx == 0) {
      const float x = Random().Range(-kMaxOffset, kMaxOffset);
      const float y = Random().Range(-kMaxOffset, kMaxOffset);
      object().SetLocalPosition({x, y, object().localPosition().z});
    }
    co_await Seconds(Random().Range(kMinHold, kMaxHold));
  }
}

}  // namespace lodestone
