/*
 * Two painters that turn a ray hit into texture pixels. Both pass the hit to PaintableMaterial and
 * write only if that returns a material. ChangePixelColor looks along the middle of the view,
 * reaches 16 units on one layer and fills its own mask copy, counting as it goes. TexturePaint
 * follows the mouse and writes into the hit material's main texture, with no copy made first.
 */
#include "game/artifact/scan/texture_painters.h"

#include "engine/device/input.h"
#include "engine/fsm/state_machine.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace lodestone {
namespace {

constexpr float kScanReach = 16;
constexpr int kScannedLayer = 8;
constexpr float kPainted = 0.5f;
constexpr float kSuccessShare = 0.75f;
// The reach to either side of the centre pixel, so the brush covers 33 by 5 pixels.
const glm::ivec2 kBrushReach(16, 2);
const glm::ivec2 kBlockSize(70, 30);

/// The own material of the renderer at a hit, if that is a textured mesh collider.
Material* PaintableMaterial(const std::optional<RaycastHit>& hit) {
  // A non-null result also proves that `hit` holds a value, which both callers rely on when they
  // read it.
  if (!hit || !dynamic_cast<MeshCollider*>(hit->collider.get())) return nullptr;
  auto* renderer = hit->collider->GetComponent<Renderer>();
  const Material* shared = renderer ? renderer->sharedMaterial() : nullptr;
  return shared && shared->mainTexture() ? renderer->material() : nullptr;
}

glm::ivec2 SizeOf(const Texture& texture) { return {texture.width(), texture.height()}; }

}  // namespace

LODESTONE_REGISTER(ChangePixelColor);
LODESTONE_REGISTER(TexturePaint);

void ChangePixelColor::Describe(Type<ChangePixelColor>& type) {
  type.Field("startMaskTex", &ChangePixelColor::startMaskTex);
  type.Field("totalPixels", &ChangePixelColor::totalPixels);
  type.Field("pixelCounter", &ChangePixelColor::pixelCounter);
  type.Field("maskFill", &ChangePixelColor::maskFill);
  type.Field("theFSM", &ChangePixelColor::theFSM);
  type.Field("scanning", &ChangePixelColor::scanning);
  type.Method("Success", &ChangePixelColor::Success);
}

void ChangePixelColor::Start() {
  theFSM = StateMachine::Find(object(), "Scan - Controls");
  if (!startMaskTex) return;
  maskTex = startMaskTex->Copy();
  totalPixels = static_cast<float>(maskTex->pixels().size());
  auto* renderer = GetComponent<Renderer>();
  if (Material* material = renderer ? renderer->material() : nullptr) {
    material->SetTexture("_Mask", maskTex.get());
  }
}

void ChangePixelColor::Update() {
  // Read anew each frame, so a value put in the field lasts only until the next Update.
  scanning = theFSM && theFSM->variables().Get<bool>("Scanning");
  const Camera* camera = scanning && maskTex ? GetComponent<Camera>() : nullptr;
  if (!camera) return;
  const std::optional<RaycastHit> hit = Physics::Raycast(camera->ViewportPointToRay(Vec2(0.5f)),
                                                         kScanReach, LayerMask::Of(kScannedLayer));
  const Material* material = PaintableMaterial(hit);
  // The hit material is only asked whether it has a mask; the paint goes into `maskTex`.
  if (!material || !material->GetTexture("_Mask")) return;
  PaintAround(glm::floor(hit->textureCoord * Vec2(SizeOf(*maskTex))));
  maskTex->Upload();
  // For a mask of 256 by 256 the limit is 49152, so the 49153rd counted pixel fills the whole
  // mask.
  if (pixelCounter > kSuccessShare * totalPixels) Success();
}

void ChangePixelColor::PaintAround(glm::ivec2 centre) {
  for (int x = centre.x - kBrushReach.x; x <= centre.x + kBrushReach.x; ++x) {
    for (int y = centre.y - kBrushReach.y; y <= centre.y + kBrushReach.y; ++y) {
      // Skipping painted pixels keeps the count to one for each, as long as the red of `maskFill`
      // is at least 0.5.
      if (maskTex->GetPixel(x, y).r >= kPainted) continue;
      maskTex->SetPixel(x, y, maskFill);
      ++pixelCounter;
    }
  }
}

void ChangePixelColor::Success() {
  if (maskTex) maskTex->Fill(maskFill);
}

void TexturePaint::Update() {
  const Camera* camera = Input::Held(MouseButton::kLeft) ? GetComponent<Camera>() : nullptr;
  if (!camera) return;
  const std::optional<RaycastHit> hit = Physics::Raycast(
      camera->ScreenPointToRay(Input::current().mousePosition), kInfinity, LayerMask::All());
  const Material* material = PaintableMaterial(hit);
  if (!material) return;

  Texture& texture = *material->mainTexture();
  const glm::ivec2 from(hit->secondTextureCoord * Vec2(SizeOf(texture)));
  const glm::ivec2 to = from + kBlockSize;
  // A block that would cross an edge is dropped whole: in a texture 512 pixels wide, from.x may be
  // 0 to 442.
  if (from.x < 0 || from.y < 0 || to.x > texture.width() || to.y > texture.height()) return;
  for (int y = from.y; y < to.y; ++y) {
    for (int x = from.x; x < to.x; ++x) texture.SetPixel(x, y, Color::Black());
  }
  texture.Upload();
}

}  // namespace lodestone
