#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/service.h"

namespace lodestone {

class Camera;
class Display;
class Environment;
class Light;
class Painter;
class Renderer;
class Texture;

struct RenderSettings {
  /// The size of the eye texture over that of the display.
  float renderScale = 1;
  /// The part of the eye texture, each way, that is drawn.
  float viewportScale = 1;
  /// For anti-aliasing; as many of them are used as the driver allows.
  int samples = 1;
  /// Two views, side by side.
  bool stereo = false;
  // Kept for whoever sets them: lights have fixed limits, and meshes are rigid.
  int pixelLightCount = 4;
  int boneWeights = 2;
};

/// Tracks the head, tells objects that a camera sees them, and draws and presents each frame for
/// which `Devices::display` is set.
class Graphics final : public Service {
 public:
  static Graphics& Get() { return GetService<Graphics>(); }
  Graphics();
  ~Graphics() override;

  /// In pixels, for the nominal screen: it does not follow the window.
  Vec2 eyeTextureSize() const;

  /// Draws everything as it stands and gives the picture; the game does not notice. Null without a
  /// display. Call it between frames.
  std::unique_ptr<Texture> Capture();
  /// Saves that picture as a PNG. Gives the reason when it cannot.
  std::optional<std::string> SaveScreenshot(const std::filesystem::path& file);
  /// Of the picture drawn last.
  int drawCalls() const { return drawCalls_; }
  /// Compiles every shader of the content, with all its keywords and with none, and gives the
  /// mistakes. Needs a display.
  std::vector<std::string> CheckShaders();

  RenderSettings settings;

 private:
  friend class Camera;
  friend class Environment;
  friend class Light;
  friend class Renderer;

  void BeginFrame() override;
  void Render() override;
  void List(Renderer& renderer);
  void Unlist(const Renderer& renderer);
  void CloseGaps();
  void SortCameras();
  void AnnounceVisibleObjects();
  void Paint(const Display& display);

  // What is enabled, in the order in which it became so; the current environment is the last.
  std::vector<Renderer*> renderers_;  // Null where one has left since the last frame.
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<Environment*> environments_;

  bool hasGaps_ = false;
  std::vector<Handle<Camera>> cameraOrder_;
  std::vector<Handle<Renderer>> watched_;
  std::unique_ptr<Painter> painter_;
  int drawCalls_ = 0;
};

}  // namespace lodestone
