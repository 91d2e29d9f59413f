#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"
#include "engine/core/math.h"

namespace lodestone {

struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  /// Rounds each channel to the nearest step.
  static Pixel From(Color color);
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  friend bool operator==(Pixel, Pixel) = default;
};

/// A picture that code can read and write: a PNG under "textures", or built in: `white`, `black`,
/// `noise` (tiles; each channel is finer than the one before), `grid`, and white shapes in the
/// alpha channel, `glow` (a soft spot), `circle` and `ring`. Row 0 is the bottom one.
class Texture : public Asset {
 public:
  static void Describe(Type<Texture>& type) { type.Folder("textures"); }
  static std::unique_ptr<Texture> Decode(std::string_view bytes);
  static std::unique_ptr<Texture> Builtin(std::string_view name);

  Texture() : Texture(1, 1) {}
  /// At least one pixel each way.
  Texture(int width, int height, Pixel fill = {});
  std::unique_ptr<Texture> Copy() const;

  int width() const { return width_; }
  int height() const { return height_; }
  /// Coordinates outside the picture wrap around.
  Color GetPixel(int x, int y) const { return pixels_[IndexOf(x, y)].ToColor(); }
  void SetPixel(int x, int y, Color color) { pixels_[IndexOf(x, y)] = Pixel::From(color); }
  void Fill(Color color);
  /// Row by row.
  std::span<Pixel> pixels() { return pixels_; }
  std::span<const Pixel> pixels() const { return pixels_; }

  /// Changed pixels are drawn only after this. It is cheap: the copy is made when next drawn.
  void Upload() { ++revision_; }
  uint32_t revision() const { return revision_; }

  /// The picture as the bytes of a PNG file.
  std::string EncodePng() const;

  // How it is sampled; set these before it is first drawn.
  bool repeats = true;
  bool mipmapped = false;  ///< Loaded and built-in textures are.

 protected:
  void Resize(int width, int height, Pixel fill = {});

 private:
  size_t IndexOf(int x, int y) const;

  int width_ = 0;
  int height_ = 0;
  uint32_t revision_ = 0;
  std::vector<Pixel> pixels_;
};

/// What a camera draws into and a material shows: a file under "targets" that holds
/// `size: [width, height]`. What is drawn stays on the graphics card; its `pixels` are blank.
class RenderTexture final : public Texture {
 public:
  static void Describe(Type<RenderTexture>& type) { type.Folder(kFolder); }
  static constexpr std::string_view kFolder = "targets";
  static void Decode() = delete;
  static void Builtin() = delete;

  using Texture::Texture;
  void Read(const Node& node, Reader& reader);
};

}  // namespace lodestone
