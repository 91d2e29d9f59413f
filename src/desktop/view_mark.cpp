#include "desktop/view_mark.h"

#include "engine/content/template.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace lodestone {

void ViewMark::Follow() {
  Camera* camera = Camera::main();
  if (missing_ || !camera || (mark_ && mark_->parent() == &camera->object())) return;
  DestroyImmediate(mark_);
  const Template* mark = LoadAsset<Template>("templates/desktop/view_mark.yaml");
  missing_ = !mark;
  if (mark) mark_ = mark->Instantiate(&camera->object());
}

}  // namespace lodestone
