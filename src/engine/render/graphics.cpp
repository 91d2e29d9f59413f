/*
 * Holds the lists of enabled cameras, renderers and lights, and takes them through each frame.
 * BeginFrame poses the tracked cameras; Render then tidies the renderer list, tells listeners what
 * is visible and, with a display, paints and presents. Capture paints outside that sequence,
 * without callbacks or presenting.
 */
#include "engine/render/graphics.h"

#include "engine/content/content.h"
#include "engine/core/files.h"
#include "engine/device/devices.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"

namespace lodestone {

Graphics::Graphics() = default;
Graphics::~Graphics() = default;

Vec2 Graphics::eyeTextureSize() const {
  return glm::round(Camera::kScreenSize * settings.renderScale);
}

void Graphics::BeginFrame() {
  for (const Camera* camera : cameras_) {
    if (!camera->headTracked) continue;
    // The pose is local, so moving the camera's parent moves the tracked head with it.
    camera->object().SetLocalPosition(Input::current().headPosition);
    camera->object().SetLocalRotation(Input::current().headRotation);
  }
}

void Graphics::Render() {
  // Must come first, because AnnounceVisibleObjects dereferences every entry.
  CloseGaps();
  AnnounceVisibleObjects();
  if (Display* display = Devices::Get().display) {
    Paint(*display);
    display->Present();
  }
}

void Graphics::List(Renderer& renderer) {
  renderer.listIndex_ = renderers_.size();
  renderers_.push_back(&renderer);
}

// Leaves a null instead of erasing, so the other renderers' indices stay right and leaving takes
// constant time.
void Graphics::Unlist(const Renderer& renderer) {
  renderers_[renderer.listIndex_] = nullptr;
  hasGaps_ = true;
}

// Closes all gaps in one go and keeps the order: [A, null, C] becomes [A, C], and C's index goes
// from 2 to 1.
void Graphics::CloseGaps() {
  if (!std::exchange(hasGaps_, false)) return;
  std::erase(renderers_, nullptr);
  for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->listIndex_ = i;
}

void Graphics::SortCameras() {
  const auto rank = [](const Camera* camera) {
    // False sorts before true, so cameras that draw into textures come first and the others can
    // show the result in the same frame. Within each group, lower depth goes first.
    return std::pair(!camera->targetTexture, camera->depth);
  };
  cameraOrder_.clear();
  for (Camera* camera : cameras_) {
    // Inserting after equal ranks keeps cameras of the same depth in the order in which they were
    // enabled.
    cameraOrder_.insert(std::ranges::upper_bound(cameraOrder_, rank(camera), {}, rank), camera);
  }
}

// Only objects that listen are culled here, so a frame without a display costs next to nothing.
void Graphics::AnnounceVisibleObjects() {
  watched_.clear();
  // The handles are gathered before any listener runs, since a listener may change renderers_
  // itself.
  for (Renderer* renderer : renderers_) {
    if (renderer->object().Handles(Callback::kOnWillRenderObject)) watched_.emplace_back(renderer);
  }
  if (watched_.empty()) return;
  SortCameras();
  // A listener may disable or destroy any camera or renderer.
  const auto live = [](const Component* component) {
    return component && component->activeAndEnabled();
  };
  for (const Handle<Camera>& camera : cameraOrder_) {
    for (const Handle<Renderer>& renderer : watched_) {
      if (!live(camera) || !live(renderer) || !camera->Sees(*renderer)) continue;
      renderer->object().Dispatch(Callback::kOnWillRenderObject, [&](Component& listener) {
        // Checked again for each listener, because the one before may have destroyed the camera.
        if (camera && listener.activeAndEnabled()) listener.OnWillRenderObject(*camera);
      });
    }
  }
}

void Graphics::Paint(const Display& display) {
  // Made at the first painting, so that without a display there is never a painter.
  if (!painter_) painter_ = std::make_unique<Painter>();
  SortCameras();
  // Renderers that left after the last CloseGaps are still null in this list.
  drawCalls_ = painter_->Paint({cameraOrder_, renderers_, lights_}, settings, display.size());
}

std::unique_ptr<Texture> Graphics::Capture() {
  const Display* display = Devices::Get().display;
  if (!display) return nullptr;
  Paint(*display);
  return painter_->ReadDisplay(display->size());
}

std::optional<std::string> Graphics::SaveScreenshot(const std::filesystem::path& file) {
  const std::unique_ptr<Texture> picture = Capture();
  if (!picture) return "there is no display";
  if (const std::error_code error = WriteFileAtomically(file, picture->EncodePng())) {
    return error.message();
  }
  return std::nullopt;
}

std::vector<std::string> Graphics::CheckShaders() {
  std::vector<std::string> mistakes;
  const TypeInfo& type = TypeOf<Shader>();
  // Errors in loading and in compiling are both collected, so one bad shader does not hide the
  // mistakes in the rest.
  for (const std::string& path : Content::Get().List(type.folder)) {
    try {
      std::string mistake =
          Painter::FindMistake(static_cast<const Shader&>(Content::Get().Load(type, path)));
      if (!mistake.empty()) mistakes.push_back(std::move(mistake));
    } catch (const ContentError& error) {
      mistakes.emplace_back(error.what());
    }
  }
  return mistakes;
}

}  // namespace lodestone
