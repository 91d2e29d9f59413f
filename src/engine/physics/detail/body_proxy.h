#pragma once

#include <btBulletDynamicsCommon.h>

#include <optional>
#include <vector>

#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/rigidbody.h"

namespace lodestone {

class ColliderProxy;
class PhysicsWorld;

/// Carries an enabled `Rigidbody` through the steps. Between steps the component holds the truth,
/// so Bullet's body can be thrown away at any time and is made again when it is next needed.
class BodyProxy {
 public:
  explicit BodyProxy(Rigidbody& owner);
  ~BodyProxy();
  static BodyProxy* Of(const Rigidbody* body) { return body ? body->proxy_.get() : nullptr; }

  Object& object() const { return owner_.object(); }
  /// Physics moves it.
  bool dynamic() const { return !owner_.isKinematic_; }
  bool awake() const { return body_ && body_->isActive(); }
  /// What it had when the last step began.
  Vec3 approachVelocity() const { return approachVelocity_; }

  void Attach(ColliderProxy& collider);
  void Detach(ColliderProxy& collider);
  /// Follows a collider that moves within the body.
  void NoteMoved(const ColliderProxy& collider);
  /// The solid collider that Bullet knows by a child's index.
  ColliderProxy* Part(int index) const;

  /// Takes up a change of mass, kind or frozen axes.
  void Reconfigure();
  void Wake();

  // A step, in this order, for the bodies that are queued.
  void MoveKinematic();
  void PrepareStep();
  void FinishStep();

  bool queued = false;

 private:
  struct Solid {
    ColliderProxy* collider;
    /// From the object's pose, when the body was built.
    btTransform offset;
  };

  btTransform ObjectPose() const { return ToBullet(object().position(), object().rotation()); }
  void Dismantle();
  void Build();
  btCollisionShape& BuildShape();
  void FollowTransform();
  /// The velocities that lead to the pending moves; zero where there is none.
  Vec3 MoveVelocity() const;
  Vec3 MoveSpin() const;
  void DropOverwrittenMoves();
  void EndMoves();
  /// Cuts short a step that would have taken a fast body into or through something.
  void StopTunnelling();

  PhysicsWorld& world_;
  Rigidbody& owner_;
  std::vector<ColliderProxy*> colliders_;
  std::vector<Solid> solids_;
  btEmptyShape nothing_;
  std::optional<btCompoundShape> compound_;
  std::optional<btRigidBody> body_;
  /// Bullet's body sits at the centre of mass; this leads there from the object's pose.
  btTransform massOffset_ = btTransform::getIdentity();
  /// Half the thickness of the thinnest part.
  float innerRadius_ = kInfinity;
  /// The object's pose when it last agreed with Bullet's body.
  Vec3 position_;
  Quat rotation_;
  Vec3 stepStart_;
  Vec3 approachVelocity_;
};

}  // namespace lodestone
