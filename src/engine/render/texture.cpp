/*
 * Makes textures from encoded image bytes, from formulas and from a size in a content node, and
 * writes them back out as PNG. Rows are stored from the bottom up while image files start at the
 * top, so Decode and EncodePng both flip. Pixel access goes through IndexOf, which wraps
 * coordinates. Nothing here raises the revision, so code that edits pixels must call Upload
 * itself.
 */
#include "engine/render/texture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>

#include "engine/core/random.h"

namespace lodestone {
namespace {

constexpr int kChannels = 4;
constexpr int kMaxSize = 4096;

/// A square picture whose colour is a function of the texture coordinate.
template <class Shade>
std::unique_ptr<Texture> Generate(int size, Shade shade) {
  auto texture = std::make_unique<Texture>(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The half puts each sample in the middle of its pixel. At size 128 the coordinates run from
      // about 0.004 to 0.996 and never reach 0 or 1.
      texture->SetPixel(x, y, shade((Vec2(x, y) + 0.5f) / static_cast<float>(size)));
    }
  }
  texture->mipmapped = true;
  return texture;
}

/// White, with an opacity that depends on the distance from the middle, 1 being the edge.
template <class Opacity>
std::unique_ptr<Texture> GenerateRound(int size, Opacity opacity) {
  // The coordinate is stretched to run from -1 to 1, so the corners lie at about 1.41, and
  // `opacity` must cope with distances beyond the edge.
  auto texture = Generate(
      size, [&](Vec2 uv) { return Color::White().WithAlpha(opacity(Length(uv * 2.0f - 1.0f))); });
  texture->repeats = false;
  return texture;
}

/// Random values on a lattice that wraps around, joined smoothly.
class ValueNoise {
 public:
  explicit ValueNoise(int cells) : cells_(cells), values_(cells * cells) {
    RandomStream random(cells);
    for (float& value : values_) value = random.Value();
  }

  // Blends the four lattice values around the point, first along x in two rows and then between
  // the rows. The smoothstep flattens the slope at each lattice point, which hides the creases
  // that plain linear blending would show. Truncation finds the cell only for coordinates that are
  // not negative.
  float operator()(Vec2 uv) const {
    const Vec2 point = uv * static_cast<float>(cells_);
    const glm::ivec2 cell(point);
    const Vec2 blend = glm::smoothstep(0.0f, 1.0f, glm::fract(point));
    const auto row = [&](int y) { return Lerp(At(cell.x, y), At(cell.x + 1, y), blend.x); };
    return Lerp(row(cell.y), row(cell.y + 1), blend.y);
  }

 private:
  // The remainder is what makes the noise tile: with 4 cells, the neighbour at x = 4 reads column
  // 0 again.
  float At(int x, int y) const { return values_[y % cells_ * cells_ + x % cells_]; }

  int cells_;
  std::vector<float> values_;
};

std::unique_ptr<Texture> GenerateNoise() {
  const std::array octaves{ValueNoise(4), ValueNoise(8), ValueNoise(16), ValueNoise(32),
                           ValueNoise(64)};
  return Generate(128, [&](Vec2 uv) {
    // Four channels need five octaves, since each mixes in 35 percent of the next finer one.
    const auto channel = [&](size_t i) { return Lerp(octaves[i](uv), octaves[i + 1](uv), 0.35f); };
    return Color{channel(0), channel(1), channel(2), channel(3)};
  });
}

Color GridLine(Vec2 uv) {
  // Taking the larger distance gives square contours, so the line runs along all four borders and
  // joins up when the picture repeats. At size 32 the outermost pixel is 0.484 from the middle and
  // fully white, the next is 0.453 and about half.
  const Vec2 fromMiddle = glm::abs(uv - 0.5f);
  return Color::White() * InverseLerp(0.42f, 0.48f, std::max(fromMiddle.x, fromMiddle.y));
}

}  // namespace

LODESTONE_REGISTER(Texture);
LODESTONE_REGISTER(RenderTexture);

Pixel Pixel::From(Color color) {
  const auto step = [](float channel) {
    // Anything not above zero becomes 0, and that includes NaN, whose conversion to an integer
    // would be undefined. 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.
    return static_cast<uint8_t>(channel > 0 ? std::min(channel, 1.0f) * 255 + 0.5f : 0);
  };
  return {step(color.r), step(color.g), step(color.b), step(color.a)};
}

std::unique_ptr<Texture> Texture::Decode(std::string_view bytes) {
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  // Only the header is read here, so an oversized image is refused before memory is spent on its
  // pixels. If even the header is unreadable, the load below fails and reports the damage.
  if (stbi_info_from_memory(data, size, &width, &height, nullptr) &&
      std::max(width, height) > kMaxSize) {
    throw ContentError("the image is larger than " + std::to_string(kMaxSize) + " pixels");
  }
  // Asking for kChannels yields four bytes per pixel whatever the file holds, which the memcpy
  // into Pixel relies on. The owner frees the buffer even if making the texture throws.
  const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
      stbi_load_from_memory(data, size, &width, &height, nullptr, kChannels), stbi_image_free);
  if (!decoded) throw ContentError("the image is damaged");

  auto texture = std::make_unique<Texture>(width, height);
  const size_t rowSize = sizeof(Pixel) * width;
  for (int y = 0; y < height; ++y) {
    // In a picture of height 3, row 0 of the file lands in row 2.
    void* row = &texture->pixels_[texture->IndexOf(0, height - 1 - y)];
    std::memcpy(row, decoded.get() + rowSize * y, rowSize);
  }
  texture->mipmapped = true;
  return texture;
}

std::unique_ptr<Texture> Texture::Builtin(std::string_view name) {
  constexpr float kEdge = 0.03f;
  const auto circle = [](float r) { return InverseLerp(1, 1 - kEdge, r); };
  if (name == "white") return std::make_unique<Texture>(1, 1, Pixel::From(Color::White()));
  if (name == "black") return std::make_unique<Texture>(1, 1, Pixel::From(Color::Black()));
  if (name == "noise") return GenerateNoise();
  if (name == "grid") return Generate(32, GridLine);
  if (name == "circle") return GenerateRound(128, circle);
  // A disc minus one that is 0.2 smaller leaves a band between about 0.8 and 1.
  if (name == "ring")
    return GenerateRound(128, [&](float r) { return circle(r) - circle(r + 0.2f); });
  if (name == "glow") {
    return GenerateRound(64, [](float r) { return std::pow(Clamp01(1 - r), 2.0f); });
  }
  return nullptr;
}

Texture::Texture(int width, int height, Pixel fill) { Resize(width, height, fill); }

void Texture::Resize(int width, int height, Pixel fill) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  // The earlier pixels are discarded, not rescaled. The cast makes the product a size_t, so that
  // it cannot overflow an int.
  pixels_.assign(static_cast<size_t>(width_) * height_, fill);
}

std::unique_ptr<Texture> Texture::Copy() const {
  auto copy = std::make_unique<Texture>(width_, height_);
  copy->SetName(name());
  copy->pixels_ = pixels_;
  copy->repeats = repeats;
  return copy;
}

void Texture::Fill(Color color) { std::ranges::fill(pixels_, Pixel::From(color)); }

size_t Texture::IndexOf(int x, int y) const {
  // In C++ the remainder of a negative number is not positive, hence the added size and second
  // remainder: -1 in a width of 4 gives 3.
  const auto wrap = [](int value, int size) { return (value % size + size) % size; };
  return static_cast<size_t>(wrap(y, height_)) * width_ + wrap(x, width_);
}

std::string Texture::EncodePng() const {
  std::string file;
  // The encoder hands `file` back as `out`. The lambda captures nothing, because only then does it
  // convert to the plain function pointer that stb takes.
  const auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
  };
  // A file starts with the top row.
  stbi_write_png_to_func(append, &file, width_, height_, kChannels,
                         &pixels_[IndexOf(0, height_ - 1)], -width_ * kChannels);
  return file;
}

void RenderTexture::Read(const Node& node, Reader& reader) {
  node.AllowOnly("a render texture", {"size"});
  std::array<int, 2> size{};
  ReadField(node.Require("size"), reader, size);
  // This has to come before Resize, which would quietly raise a side of 0 to 1.
  if (std::ranges::min(size) < 1 || std::ranges::max(size) > kMaxSize) {
    node.Fail("each side must be from 1 to " + std::to_string(kMaxSize) + " pixels");
  }
  Resize(size[0], size[1]);
  repeats = false;
}

}  // namespace lodestone
