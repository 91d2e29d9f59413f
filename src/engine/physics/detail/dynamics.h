#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/core/layers.h"
#include "engine/physics/detail/bullet_math.h"

namespace lodestone {

class ColliderProxy;

/// Bullet's world of solid things. It has no gravity or drag of its own: `BodyProxy` adds those.
/// The user pointer of a collider's shape is its `ColliderProxy`, that of a body its `BodyProxy`.
class Dynamics {
 public:
  Dynamics();

  /// Gives the collider an `obstacle`.
  void AddObstacle(ColliderProxy& proxy);
  void MoveObstacle(ColliderProxy& proxy);
  void AddBody(btRigidBody& body, LayerMask layers, LayerMask meets);
  /// An obstacle or a body.
  void Remove(btRigidBody& body);
  /// Wakes the bodies that may be touching it.
  void WakeAround(const btRigidBody& body);
  /// Gives a body or an obstacle the surface of a collider.
  static void SetSurface(btRigidBody& body, const ColliderProxy& proxy);

  void Step();
  btAlignedObjectArray<btRigidBody*>& bodies() { return world_.getNonStaticRigidBodies(); }
  btDispatcher& dispatcher() { return dispatcher_; }

 private:
  struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  };

  PairFilter filter_;
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
};

}  // namespace lodestone
