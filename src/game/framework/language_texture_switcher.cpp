/*
 * Picks the English or Chinese texture once, in Awake, and puts it on a material, a canvas image
 * or both. The first Awake of a run reads the game's language into statics that later instances
 * reuse, so the controller's language has to be set before then.
 */
#include "game/framework/language_texture_switcher.h"

#include "engine/core/service.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image_renderer.h"
#include "game/framework/localized_string.h"

namespace lodestone {
namespace {

// The statics outlive the components, so they are cleared at shutdown to let a later run in the
// same process choose afresh.
const ShutdownHook kForgetLanguage([] {
  LanguageTextureSwitcher::CurrentLanguage = LanguageTextureSwitcher::SupportedLanguages::kEnglish;
  LanguageTextureSwitcher::languageSet = false;
});

}  // namespace

LODESTONE_REGISTER(LanguageTextureSwitcher);

void LanguageTextureSwitcher::Describe(Type<LanguageTextureSwitcher>& type) {
  type.Field("Textures", &LanguageTextureSwitcher::Textures);
  type.Field("Mat", &LanguageTextureSwitcher::Mat);
  type.Field("MatTextureProperty", &LanguageTextureSwitcher::MatTextureProperty);
  type.Field("ReplaceCanvasTextures", &LanguageTextureSwitcher::ReplaceCanvasTextures);
  type.Field("CanvasRawImage", &LanguageTextureSwitcher::CanvasRawImage);
  type.Method("Reset", &LanguageTextureSwitcher::Reset);
}

void LanguageTextureSwitcher::Reset() {
  if (Mat) return;
  if (auto* mesh = object().GetComponentInChildren<MeshRenderer>()) Mat = mesh->sharedMaterial();
  if (Mat) Textures.front() = Mat->GetTexture(MatTextureProperty);
  // The image is only a second choice, for an object without a mesh material.
  if (Mat || CanvasRawImage) return;

  CanvasRawImage = object().GetComponentInChildren<ImageRenderer>();
  if (!CanvasRawImage) return;
  Textures.front() = CanvasRawImage->texture;
  MatTextureProperty.clear();
  ReplaceCanvasTextures = true;
}

void LanguageTextureSwitcher::Awake() {
  if (auto* mesh = GetComponent<MeshRenderer>(); mesh && !Mat) Mat = mesh->sharedMaterial();
  if (!languageSet) {
    languageSet = true;
    const bool chinese = GameLanguage() == GameController::Language::kChineseTradional;
    CurrentLanguage = chinese ? SupportedLanguages::kChinese : SupportedLanguages::kEnglish;
  }
  // The enum value is the index: 0 for English, which is the slot that Reset fills, and 1 for
  // Chinese.
  Texture* texture = Textures[static_cast<size_t>(CurrentLanguage)];
  if (Mat && texture) Mat->SetTexture(MatTextureProperty, texture);
  if (ReplaceCanvasTextures && CanvasRawImage) CanvasRawImage->texture = texture;
}

}  // namespace lodestone
