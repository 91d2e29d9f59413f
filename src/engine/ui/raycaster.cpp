/*
 * Casts a ray from the camera on its own object into the physics scene, and keeps the list of
 * enabled raycasters.
 */
#include "engine/ui/raycaster.h"

#include "engine/core/service.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace lodestone {
namespace {

struct EnabledRaycasters final : Service {
  std::vector<Handle<Raycaster>> list;
};

}  // namespace

LODESTONE_REGISTER(Raycaster);

void Raycaster::Describe(Type<Raycaster>& type) {
  type.Field("layers", &Raycaster::layers);
  type.Field("priority", &Raycaster::priority);
}

// A view of the live list, good only until a raycaster is enabled or disabled.
std::span<const Handle<Raycaster>> Raycaster::All() { return GetService<EnabledRaycasters>().list; }

PointerHit Raycaster::Cast(Vec2 screenPosition) const {
  if (!camera_) return {};
  // The ray ends at the far clip plane, so nothing beyond it is hit.
  const std::optional<RaycastHit> hit =
      Physics::Raycast(camera_->ScreenPointToRay(screenPosition), camera_->farClipPlane, layers);
  if (!hit) return {};
  return {hit->collider->object(), camera_, hit->distance, hit->point};
}

void Raycaster::OnEnable() {
  camera_ = GetComponent<Camera>();
  // It still joins the list, but its casts hit nothing.
  if (!camera_) ReportFault("its object has no Camera");
  GetService<EnabledRaycasters>().list.emplace_back(this);
}

void Raycaster::OnDisable() { std::erase(GetService<EnabledRaycasters>().list, this); }

}  // namespace lodestone
