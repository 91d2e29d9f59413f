#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace lodestone {

/// A flat picture centred in the object's xy plane: a texture or a plain colour, cut to a rounded
/// rectangle. A square whose corner radius is half its size is a disc, and with a border a ring.
///
///   - ImageRenderer: {size: [0.1, 0.1], cornerRadius: 0.05, border: 0.01, fill: Radial}
///
/// Any material serves. The default one is blended by alpha, and materials/ui/image_overlay.yaml
/// draws over the world.
class ImageRenderer final : public Renderer {
 public:
  /// From the left, from the bottom, or clockwise from the top. Content omits the `k`.
  enum class Fill { kHorizontal, kVertical, kRadial };

  static void Describe(Type<ImageRenderer>& type);

  Bounds bounds() const override;

  Handle<Texture> texture;
  Color color = Color::White();
  Vec2 size{1, 1};
  float cornerRadius = 0;
  /// Above 0, only a rim of this width is drawn.
  float border = 0;
  /// How far in from the edge the picture takes to reach its full alpha.
  float softness = 0;
  Fill fill = Fill::kHorizontal;
  /// The part that is drawn, 0..1.
  float fillAmount = 1;

 private:
  void Awake() override;
  void Draw(DrawList& list) override;

  Mesh mesh_;
};

}  // namespace lodestone
