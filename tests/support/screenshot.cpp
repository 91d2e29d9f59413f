/*
 * Captures what the engine draws and measures the result by colour. Screenshot puts a shared
 * off-screen window in place of the engine's display, captures into a Picture, and restores the
 * former display on return. The measurements then work on the captured pixels alone, except
 * AtWorld, which asks the main camera as it is at the time of the call.
 */
#include "support/screenshot.h"

#include <gtest/gtest.h>

#include "desktop/window.h"
#include "engine/core/files.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"

namespace lodestone {
namespace {

// Judges by the channel that differs most and leaves alpha out. A tolerance of 0.1 allows 25 steps
// of 255, as 25.5 is cut off.
bool Alike(Pixel a, Pixel b, float tolerance) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <=
         static_cast<int>(tolerance * UINT8_MAX);
}

/// One window serves all tests: it has to outlive each engine that has drawn on it.
class SharedWindow final : public testing::Environment {
 public:
  Window& Get() {
    // Opened at first use, so a run that takes no screenshot opens no window.
    if (!window_) window_.emplace(Window::Options{.offscreen = true});
    return *window_;
  }

 private:
  // GoogleTest calls this after the last test, which closes the window before static objects are
  // destroyed.
  void TearDown() override { window_.reset(); }

  std::optional<Window> window_;
};

// GoogleTest owns the environment and deletes it, so nothing here may.
SharedWindow* const kSharedWindow =
    static_cast<SharedWindow*>(testing::AddGlobalTestEnvironment(new SharedWindow));

}  // namespace

Color Picture::At(Vec2 point) const {
  const glm::ivec2 size(image_->width(), image_->height());
  // A coordinate of 1 would land one past the edge: at a width of 1280 it gives 1280, clamped to
  // 1279.
  const glm::ivec2 pixel = glm::clamp(glm::ivec2(point * Vec2(size)), glm::ivec2(0), size - 1);
  return image_->GetPixel(pixel.x, pixel.y);
}

Color Picture::AtWorld(Vec3 point) const {
  const Camera& camera = *Handle<Camera>(Camera::main());
  return At(Vec2(camera.WorldToScreenPoint(point)) / camera.pixelSize());
}

float Picture::Coverage(Color color, float tolerance) const {
  const Pixel wanted = Pixel::From(color);
  const std::span<const Pixel> pixels = image().pixels();
  const auto matches = [&](Pixel pixel) { return Alike(pixel, wanted, tolerance); };
  return static_cast<float>(std::ranges::count_if(pixels, matches)) / pixels.size();
}

float Picture::Difference(const Picture& other, float tolerance) const {
  const std::span<const Pixel> mine = image().pixels();
  const std::span<const Pixel> theirs = other.image().pixels();
  int differing = 0;
  // The other picture needs at least as many pixels, since this picture's size sets the range.
  for (size_t i = 0; i < mine.size(); ++i) differing += !Alike(mine[i], theirs[i], tolerance);
  return static_cast<float>(differing) / mine.size();
}

Picture Screenshot(std::string_view name) {
  const OffscreenDisplay display;
  Picture picture(Graphics::Get().Capture());
  if (!name.empty()) {
    const auto folder = std::filesystem::canonical("/proc/self/exe").parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    // A failed write marks the test as failed but lets it go on with the picture.
    EXPECT_FALSE(
        WriteFileAtomically(folder / (std::string(name) + ".png"), picture.image().EncodePng()));
  }
  return picture;
}

// Keeping the display that was set before lets these objects nest, if they end in reverse order.
OffscreenDisplay::OffscreenDisplay()
    : previous_(std::exchange(Devices::Get().display, &kSharedWindow->Get())) {}

OffscreenDisplay::~OffscreenDisplay() { Devices::Get().display = previous_; }

}  // namespace lodestone
