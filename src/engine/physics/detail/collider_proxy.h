#pragma once

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <btBulletDynamicsCommon.h>

#include <variant>

#include "engine/physics/detail/geometry.h"
#include "engine/physics/physics.h"

namespace lodestone {

class MeshShape;
class PhysicsWorld;

/// What the physical world knows of an enabled collider, as of its last `PhysicsWorld::Refresh`.
class ColliderProxy {
 public:
  explicit ColliderProxy(Collider& owner);
  ~ColliderProxy();
  static ColliderProxy* Of(const Collider* collider) {
    return collider ? collider->proxy() : nullptr;
  }

  // For `Collider::BuildShape`. Dimensions are in world units.
  void SetBox(Vec3 size);
  void SetSphere(float radius);
  void SetCapsule(float radius, float height);
  void SetMesh(Mesh* mesh, bool convex);

  /// Takes the collider's layer and shape.
  void Rebuild();
  bool scaleChanged() const;
  /// Takes the collider's pose. False when that is no news.
  bool ReadPose();

  btCollisionShape& shape() const { return *shape_; }
  /// Null for the triangles of a mesh.
  const btConvexShape* convex() const {
    return shape_->isConvex() ? static_cast<const btConvexShape*>(shape_) : nullptr;
  }
  /// The shape's box in the frame of `pose`.
  Bounds localBounds() const;
  /// Their layers meet, and they are not parts of one body.
  bool Meets(const ColliderProxy& other) const {
    return meets.Contains(other.layer) && this != &other && (!body || body != other.body);
  }

  /// Calls `visit(const Convex&)` with pieces that make up the shape within `region`.
  template <class F>
  void ForEachPiece(const Bounds& region, F&& visit) const;
  /// The ray's direction is a unit vector.
  std::optional<RaycastHit> Raycast(const Ray& ray, float length) const;
  /// As the free function, against the nearest piece.
  std::optional<SweepHit> Sweep(const Convex& mover, Vec3 direction, float length,
                                float skin) const;
  bool IsWithin(float distance, const Convex& other) const;
  bool IsWithin(float distance, const ColliderProxy& other) const;
  /// Three corners for each triangle of the surface.
  void AppendTriangles(std::vector<Vec3>& corners) const;

  PhysicsWorld& world;
  Collider& collider;
  /// Counts up as colliders are enabled, so it gives an order that repeats from run to run.
  const uint32_t id;
  const bool trigger;
  const bool character;
  int layer = 0;
  LayerMask meets;
  BodyProxy* body = nullptr;
  btTransform pose = btTransform::getIdentity();
  Bounds bounds;

  /// What bodies collide with, when this is solid and no part of a body that physics moves.
  std::optional<btRigidBody> obstacle;
  btDbvtNode* leaf = nullptr;
  bool stale = false;
  bool needsRebuild = true;
  /// Since contacts were last compared.
  bool moved = false;
  /// When the pose last changed after the collider was first placed; never for one that stays put.
  double movedAt = -kInfinity;

 private:
  template <class Shape, class... Args>
  Shape& Emplace(Args&&... args);
  void SetHull(const Mesh& mesh);
  Bounds ToLocal(const Bounds& region) const;
  /// The part of a box shape that lies in or near `region`.
  Bounds ClipBox(const Bounds& region) const;
  std::optional<RaycastHit> RaycastBox(const Ray& local, float length) const;
  std::optional<RaycastHit> RaycastMesh(const Ray& local, const Crossing& stretch) const;
  std::optional<RaycastHit> RaycastRounded(const Ray& local, const Crossing& stretch) const;

  std::shared_ptr<MeshShape> triangles_;
  std::variant<btEmptyShape, btBoxShape, btSphereShape, btCapsuleShape, btConvexHullShape,
               btScaledBvhTriangleMeshShape>
      storage_;
  btCollisionShape* shape_ = &std::get<btEmptyShape>(storage_);
  Vec3 scale_ = kOne;
};

template <class F>
void ColliderProxy::ForEachPiece(const Bounds& region, F&& visit) const {
  if (std::holds_alternative<btBoxShape>(storage_)) {
    // A vast floor would cost the measurements their precision, and Bullet rounds a box's edges.
    const Bounds part = ClipBox(region);
    btBoxShape sharp(ToBullet(part.extents()));
    sharp.setMargin(0);
    visit(Convex{sharp, btTransform(pose.getBasis(), pose * ToBullet(part.center()))});
  } else if (const btConvexShape* whole = convex()) {
    visit(Convex{*whole, pose});
  } else if (const auto* mesh = std::get_if<btScaledBvhTriangleMeshShape>(&storage_)) {
    struct Visitor final : btTriangleCallback {
      Visitor(F& function, const btTransform& meshPose) : visit(function), pose(meshPose) {}
      void processTriangle(btVector3* corners, int, int) override {
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        triangle.setMargin(0);
        visit(Convex{triangle, pose});
      }
      F& visit;
      const btTransform& pose;
    } visitor(visit, pose);
    const Bounds local = ToLocal(region);
    mesh->processAllTriangles(&visitor, ToBullet(local.min), ToBullet(local.max));
  }
}

}  // namespace lodestone
