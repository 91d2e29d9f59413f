#pragma once

#include <memory>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace lodestone {

class Display;

/// What the running engine's cameras see.
class Picture {
 public:
  explicit Picture(std::unique_ptr<Texture> image) : image_(std::move(image)) {}

  const Texture& image() const { return *image_; }
  /// At a point of the viewport: (0, 0) is the lower left, (1, 1) the upper right.
  Color At(Vec2 point) const;
  /// Where the main camera shows a point of the world.
  Color AtWorld(Vec3 point) const;
  /// The fraction of the pixels that are within `tolerance` of `color` in red, green and blue.
  float Coverage(Color color, float tolerance = 0.1f) const;
  /// The fraction of the pixels that differ by more than `tolerance`.
  float Difference(const Picture& other, float tolerance = 0.02f) const;

 private:
  std::unique_ptr<Texture> image_;
};

/// Draws the world as it stands, off screen at 1280x720, without running a frame. With a name, it
/// also saves screenshots/NAME.png beside the test program.
Picture Screenshot(std::string_view name = {});

/// Gives the running engine an off-screen display for as long as this exists.
class OffscreenDisplay {
 public:
  OffscreenDisplay();
  ~OffscreenDisplay();
  OffscreenDisplay(const OffscreenDisplay&) = delete;
  OffscreenDisplay& operator=(const OffscreenDisplay&) = delete;

 private:
  Display* previous_;
};

}  // namespace lodestone
