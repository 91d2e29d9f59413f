#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"

namespace lodestone {

class ImageRenderer;
class Material;
class Texture;

/// Swaps a picture with writing on it for its Chinese version. The first one created decides the
/// language for the whole run.
class LanguageTextureSwitcher final : public Component {
 public:
  enum class SupportedLanguages { kEnglish, kChinese, kNumLanguages };

  static void Describe(Type<LanguageTextureSwitcher>& type);

  /// An aid to authoring: takes the target, and its English texture, from the object's children.
  void Reset();

  static inline SupportedLanguages CurrentLanguage = SupportedLanguages::kEnglish;
  static inline bool languageSet = false;

  std::array<Handle<Texture>, static_cast<size_t>(SupportedLanguages::kNumLanguages)> Textures;
  /// When empty, that of the object's mesh.
  Handle<Material> Mat;
  std::string MatTextureProperty = "_Text";
  bool ReplaceCanvasTextures = false;
  Handle<ImageRenderer> CanvasRawImage;

 private:
  void Awake() override;
};

}  // namespace lodestone
