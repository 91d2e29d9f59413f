/*
 * Draws a flat rounded rectangle, or just its rim, as a mesh rebuilt at each draw, with soft edges
 * held in the vertices' alpha. The builder lays up to three bands between contours at growing
 * insets, cuts them into convex pieces, clips those to the filled part and fans them into
 * triangles. The colour and texture go with the draw entry and not into the mesh.
 */
#include "engine/ui/image_renderer.h"

#include <array>

namespace lodestone {
namespace {

constexpr std::string_view kDefaultMaterial = "materials/transparent.yaml";
constexpr int kStepsPerCorner = 8;

/// A convex piece of the picture. Of each corner, x and y are its place and z is its alpha.
struct Polygon {
  /// The part where `dot(normal, place) <= limit`.
  Polygon Clipped(Vec2 normal, float limit) const {
    // Walks the edges and adds a point where one crosses the line. With a = -1 and b = 3 that is a
    // quarter of the way along, and the alpha is blended likewise.
    Polygon kept;
    for (size_t i = 0; i < count; ++i) {
      const Vec3 from = corners[i], to = corners[(i + 1) % count];
      const float a = glm::dot(normal, Vec2(from)) - limit, b = glm::dot(normal, Vec2(to)) - limit;
      if (a <= 0) kept.Add(from);
      if ((a <= 0) != (b <= 0)) kept.Add(Lerp(from, to, a / (a - b)));
    }
    return kept;
  }
  void Add(Vec3 corner) {
    if (count < corners.size()) corners[count++] = corner;
  }

  std::array<Vec3, 6> corners;  // A quadrilateral, cut at most twice.
  size_t count = 0;
};

/// The picture's outline, moved inwards, and the alpha along it.
struct Contour {
  float inset, alpha;
};

class ImageBuilder {
 public:
  ImageBuilder(const ImageRenderer& image, Mesh& mesh)
      : image_(image),
        mesh_(mesh),
        half_(image.size / 2.0f),
        deepest_(std::min(half_.x, half_.y)),
        steps_(image.cornerRadius > 0 ? kStepsPerCorner : 1) {}

  void Build() {
    const float depth = image_.border > 0 ? std::min(image_.border, deepest_) : deepest_;
    // A border as wide as half the shorter side leaves no hole, so the picture is filled.
    const bool hollow = depth < deepest_;
    // A rim fades at both edges, so each gets at most half of it. A border of 0.1 and a softness
    // of 0.02 on a unit square give bands from 0 to 0.02, 0.08 and 0.1.
    const float soft = Clamp(image_.softness, 0, hollow ? depth / 2 : depth);
    const float solidTo = hollow ? depth - soft : depth;
    AddBand({0, 0}, {soft, 1});
    AddBand({soft, 1}, {solidTo, 1});
    AddBand({solidTo, 1}, {depth, 0});
  }

 private:
  /// Points count clockwise from the start of the upper right corner.
  Vec3 PointOn(Contour contour, int point) const {
    const Vec2 kCornerSigns[] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    // With 8 steps a corner has 9 points. Point 8 ends one corner and point 9 begins the next at
    // the same angle, so the piece between them is the straight side. Point 36 wraps round to
    // point 0.
    const int corner = point / (steps_ + 1) % 4;
    const float angle = (corner + static_cast<float>(point % (steps_ + 1)) / steps_) * kPi / 2;
    // The radius shrinks as the inset grows, which keeps the arc's centre in place until the
    // radius is 0; further in, the corners are sharp.
    const float radius = std::max(std::min(image_.cornerRadius, deepest_) - contour.inset, 0.0f);
    const Vec2 centre = (half_ - (contour.inset + radius)) * kCornerSigns[corner];
    return {centre + Vec2(std::sin(angle), std::cos(angle)) * radius, contour.alpha};
  }

  void AddBand(Contour outer, Contour inner) {
    // Drops empty bands, such as the fades when the softness is 0.
    if (inner.inset <= outer.inset) return;
    for (int i = 0; i < 4 * (steps_ + 1); ++i) {
      AddFilledPart(
          {{PointOn(outer, i), PointOn(outer, i + 1), PointOn(inner, i + 1), PointOn(inner, i)},
           4});
    }
  }

  void AddFilledPart(const Polygon& piece) {
    const float amount = image_.fillAmount;
    if (amount >= 1) {
      Add(piece);
    } else if (image_.fill == ImageRenderer::Fill::kHorizontal) {
      // An amount of 0.25 on a width of 1 gives a limit of -0.25, which keeps the left quarter.
      Add(piece.Clipped({1, 0}, half_.x * (2 * amount - 1)));
    } else if (image_.fill == ImageRenderer::Fill::kVertical) {
      Add(piece.Clipped({0, 1}, half_.y * (2 * amount - 1)));
    } else {
      // The normal of the hand's line, on the side not yet reached. At 0.25 it is (0, -1), which
      // keeps the upper half.
      const Vec2 pastTheHand(std::cos(2 * kPi * amount), -std::sin(2 * kPi * amount));
      const Polygon right = piece.Clipped({-1, 0}, 0);
      // Past half a turn the filled part is no longer convex, so the right half goes in whole and
      // the left half is cut by the hand.
      Add(amount > 0.5f ? right : right.Clipped(pastTheHand, 0));
      if (amount > 0.5f) Add(piece.Clipped({1, 0}, 0).Clipped(pastTheHand, 0));
    }
  }

  void Add(const Polygon& piece) {
    const auto vertex = [&](size_t i) {
      const Vec2 place(piece.corners[i]);
      return Vertex{Vec3(place, 0), -kForward, place / image_.size + 0.5f,
                    Color::White().WithAlpha(piece.corners[i].z)};
    };
    // A fan from the first corner suits convex pieces only. One clipped to fewer than three
    // corners adds nothing.
    for (size_t i = 2; i < piece.count; ++i) mesh_.AddTriangle(vertex(0), vertex(i - 1), vertex(i));
  }

  const ImageRenderer& image_;
  Mesh& mesh_;
  Vec2 half_;
  float deepest_;
  int steps_;
};

}  // namespace

LODESTONE_REGISTER(ImageRenderer);

void ImageRenderer::Describe(Type<ImageRenderer>& type) {
  DescribeBase(type);
  type.Enum<Fill>({{"Horizontal", Fill::kHorizontal},
                   {"Vertical", Fill::kVertical},
                   {"Radial", Fill::kRadial}});
  type.Field("texture", &ImageRenderer::texture);
  type.Field("color", &ImageRenderer::color);
  type.Field("size", &ImageRenderer::size);
  type.Field("cornerRadius", &ImageRenderer::cornerRadius);
  type.Field("border", &ImageRenderer::border);
  type.Field("softness", &ImageRenderer::softness);
  type.Field("fill", &ImageRenderer::fill);
  type.Field("fillAmount", &ImageRenderer::fillAmount);
}

Bounds ImageRenderer::bounds() const {
  const Vec3 half(size / 2.0f, 0);
  return Bounds{-half, half}.Transformed(object().localToWorld());
}

void ImageRenderer::Awake() {
  if (!sharedMaterial()) SetSharedMaterial(LoadAsset<Material>(kDefaultMaterial));
}

void ImageRenderer::Draw(DrawList& list) {
  // Also keeps a size of zero out of the division that gives the texture coordinates.
  if (size.x <= 0 || size.y <= 0 || fillAmount <= 0 || color.a <= 0) return;
  mesh_.Clear();
  ImageBuilder(*this, mesh_).Build();
  mesh_.RecalculateBounds();
  // The list is given a pointer to the mesh, which is why the mesh is a member and not a local.
  list.Add({&mesh_, sharedMaterial(), object().localToWorld(), color, texture});
}

}  // namespace lodestone
