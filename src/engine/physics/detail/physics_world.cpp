/*
 * Brings changed colliders up to date, moves the queued bodies and reports contacts, in that
 * order. A stale collider is refreshed into its tree and, if solid, into Bullet, and lands in
 * `moved_`, from which the search for trigger contacts starts. Callbacks run at the very end, when
 * the lists of the step are settled.
 */
#include "engine/physics/detail/physics_world.h"

#include "engine/content/content.h"
#include "engine/physics/detail/mesh_shape.h"
#include "engine/render/mesh.h"

namespace lodestone {
namespace {

/// For settings, which refer to nothing.
class PlainReader final : public Reader {
  Object* owner() const override { return nullptr; }
  Entity* Resolve(const Node&, const std::type_info&, Accepts) override { return nullptr; }
  void Afterwards(std::function<void()> check) override { check(); }
};

}  // namespace

PhysicsWorld::PhysicsWorld() {
  meets_.fill(LayerMask::All());
  try {
    // If an entry fails, those before it keep their effect and those after it are not read.
    ReadLayerMatrix();
  } catch (const ContentError& error) {
    Log::Error("{}", error.what());
  }
}

void PhysicsWorld::ReadLayerMatrix() {
  PlainReader reader;
  for (const Node& entry : Content::Get().Setting("layersPassThrough").AsMap()) {
    const int layer = LayerNamed(entry.key);
    if (layer < 0) entry.Fail(fmt::format("there is no layer \"{}\"", entry.key));
    LayerMask passed;
    passed.Read(entry, reader);
    // Cleared in both directions: if layer 2 passes through 5, then 5 also passes through 2, even
    // if only one of them says so.
    meets_[layer] = meets_[layer] & ~passed;
    for (int other = 0; other < kLayerCount; ++other) {
      if (passed.Contains(other)) meets_[other] = meets_[other] & ~LayerMask::Of(layer);
    }
  }
}

// Refreshes first, so that a query between steps sees the changes made since the last one.
PhysicsWorld& PhysicsWorld::Current() {
  auto& world = GetService<PhysicsWorld>();
  world.Refresh();
  return world;
}

// A mesh without a path has no key to be shared by, so each call builds a new shape for it.
std::shared_ptr<MeshShape> PhysicsWorld::ShapeOf(const Mesh& mesh) {
  if (mesh.path().empty()) return std::make_shared<MeshShape>(mesh);
  std::shared_ptr<MeshShape>& shape = meshShapes_[mesh.path()];
  if (!shape) shape = std::make_shared<MeshShape>(mesh);
  return shape;
}

// The trees and lists hold plain pointers, so this must happen before the proxy goes. The two
// marks tell whether a list has to be searched.
void PhysicsWorld::Remove(ColliderProxy& proxy) {
  Unlink(proxy);
  TreeOf(proxy).Remove(proxy);
  if (proxy.stale) std::erase(stale_, &proxy);
  if (proxy.moved) std::erase(moved_, &proxy);
}

void PhysicsWorld::Unlink(ColliderProxy& proxy) {
  // Bullet must let go of the obstacle before it is destroyed.
  if (proxy.obstacle) dynamics.Remove(*proxy.obstacle);
  proxy.obstacle.reset();
  if (proxy.body) proxy.body->Detach(proxy);
}

void PhysicsWorld::Refresh() {
  // Nothing may be marked stale during this loop, as that would add to the list being walked.
  for (ColliderProxy* proxy : stale_) Refresh(*proxy);
  stale_.clear();
}

void PhysicsWorld::Refresh(ColliderProxy& proxy) {
  proxy.stale = false;
  if (proxy.needsRebuild || proxy.scaleChanged()) {
    Unlink(proxy);
    if (BodyProxy* body = BodyProxy::Of(proxy.collider.attachedRigidbody())) body->Attach(proxy);
    proxy.Rebuild();
  }
  if (!proxy.ReadPose()) return;

  TreeOf(proxy).Place(proxy);
  // Keeps a collider that is refreshed several times in one step from being listed twice.
  if (!std::exchange(proxy.moved, true)) moved_.push_back(&proxy);
  // A trigger gets no obstacle; its contacts are found through the trees.
  if (proxy.trigger) return;
  if (proxy.body && proxy.body->dynamic()) {
    proxy.body->NoteMoved(proxy);
  } else if (proxy.obstacle) {
    dynamics.MoveObstacle(proxy);
  } else {
    dynamics.AddObstacle(proxy);
  }
}

void PhysicsWorld::StepPhysics() {
  Refresh();
  if (!queued_.empty()) MoveBodies();
  ReportContacts();
}

void PhysicsWorld::MoveBodies() {
  // The queue grows as bodies disturb one another.
  for (size_t i = 0; i < queued_.size(); ++i) {
    if (!queued_[i]->dynamic()) queued_[i]->MoveKinematic();
  }
  // Puts the colliders that the kinematic bodies took along in their new places before the dynamic
  // bodies prepare.
  Refresh();
  for (size_t i = 0; i < queued_.size(); ++i) {
    if (queued_[i]->dynamic()) queued_[i]->PrepareStep();
  }

  if (std::ranges::any_of(queued_, &BodyProxy::awake)) {
    dynamics.Step();
    contacts_.FindCollisions(dynamics.dispatcher());
    const btAlignedObjectArray<btRigidBody*>& bodies = dynamics.bodies();
    for (int i = 0; i < bodies.size(); ++i) {
      // Bodies that Bullet woke during the step join the queue here, so that they are finished
      // too.
      if (bodies[i]->isActive()) Queue(*static_cast<BodyProxy*>(bodies[i]->getUserPointer()));
    }
  }

  stepped_.swap(queued_);
  // All marks are cleared before any body finishes. A body that is queued again by `FinishStep`
  // then goes into the emptied queue, for the next step.
  for (BodyProxy* body : stepped_) body->queued = false;
  for (BodyProxy* body : stepped_) body->FinishStep();
  stepped_.clear();
  Refresh();
}

void PhysicsWorld::ReportContacts() {
  for (const ColliderProxy* proxy : moved_) {
    contacts_.FindOverlaps(*proxy, triggers);
    // Only triggers ask the solid tree, since contacts between solids come from Bullet.
    if (proxy->trigger) contacts_.FindOverlaps(*proxy, solids);
  }
  contacts_.Compare();
  // `Compare` still needs the marks, but they must be gone before the callbacks, so that what
  // those move is listed for the next step.
  for (ColliderProxy* proxy : moved_) proxy->moved = false;
  moved_.clear();
  contacts_.Report();
}

}  // namespace lodestone
