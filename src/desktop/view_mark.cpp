#include "desktop/view_mark.h"

#include "engine/content/template.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace lodestone {
namespace {

/// The game's own reticle hangs under the view by this name, and the menu's Reticle option shows
/// or hides its ring. A view without one, as a menu scene's may be, keeps the mark.
bool ReticleShown(const Object& view) {
  const Object* reticle = view.Find("Reticle");
  const auto* ring = reticle ? reticle->GetComponent<MeshRenderer>() : nullptr;
  return !ring || (reticle->activeInHierarchy() && ring->enabled());
}

}  // namespace

void ViewMark::Follow() {
  Camera* camera = Camera::main();
  if (missing_ || !camera) return;
  if (!mark_ || mark_->parent() != &camera->object()) {
    DestroyImmediate(mark_);
    const Template* mark = LoadAsset<Template>("templates/desktop/view_mark.yaml");
    missing_ = !mark;
    if (!mark) return;
    mark_ = mark->Instantiate(&camera->object());
  }
  // The mark stands for the reticle on a flat screen: turned off in the menu, both go.
  mark_->SetActive(ReticleShown(camera->object()));
}

}  // namespace lodestone
