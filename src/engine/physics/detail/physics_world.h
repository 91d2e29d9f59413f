#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/core/service.h"
#include "engine/physics/detail/body_proxy.h"
#include "engine/physics/detail/contacts.h"
#include "engine/physics/detail/dynamics.h"

namespace lodestone {

/// Keeps the proxies in step with their components, and runs the physics step. All its work is
/// driven by lists of what has changed, so whatever stands still costs nothing.
class PhysicsWorld final : public Service {
 public:
  PhysicsWorld();
  /// The service, with every collider up to date.
  static PhysicsWorld& Current();

  uint32_t NextColliderId() { return ++lastColliderId_; }
  LayerMask LayersMeeting(int layer) const { return meets_[layer]; }
  std::shared_ptr<MeshShape> ShapeOf(const Mesh& mesh);

  void MarkStale(ColliderProxy& proxy) {
    if (!std::exchange(proxy.stale, true)) stale_.push_back(&proxy);
  }
  void MarkForRebuild(ColliderProxy& proxy) {
    proxy.needsRebuild = true;
    MarkStale(proxy);
  }
  void Remove(ColliderProxy& proxy);
  /// The body takes part in the next step.
  void Queue(BodyProxy& body) {
    if (!std::exchange(body.queued, true)) queued_.push_back(&body);
  }
  void Remove(BodyProxy& body) { std::erase(queued_, &body); }

  Dynamics dynamics;
  ColliderTree solids;
  ColliderTree triggers;

 private:
  void StepPhysics() override;
  void ReadLayerMatrix();
  void Refresh();
  void Refresh(ColliderProxy& proxy);
  void Unlink(ColliderProxy& proxy);
  void MoveBodies();
  void ReportContacts();
  ColliderTree& TreeOf(const ColliderProxy& proxy) { return proxy.trigger ? triggers : solids; }

  std::array<LayerMask, kLayerCount> meets_;
  /// Of loaded meshes, which never change.
  std::map<std::string, std::shared_ptr<MeshShape>> meshShapes_;
  Contacts contacts_;
  std::vector<ColliderProxy*> stale_;
  std::vector<ColliderProxy*> moved_;
  std::vector<BodyProxy*> queued_;
  std::vector<BodyProxy*> stepped_;
  uint32_t lastColliderId_ = 0;
};

}  // namespace lodestone
