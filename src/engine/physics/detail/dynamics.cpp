/*
 * Sets up Bullet's world and keeps obstacles and bodies in it. An obstacle that belongs to a body
 * joins the world as a kinematic object, while scenery has only a broadphase entry. Obstacles
 * sleep and are moved by hand, so each change to one also wakes the bodies around it. That search
 * reads the box in the broadphase, so it works only while the object has its entry there.
 */
#include "engine/physics/detail/dynamics.h"

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/detail/body_proxy.h"
#include "engine/physics/detail/collider_proxy.h"

namespace lodestone {
namespace {

/// Slower impacts do not bounce.
constexpr float kMinBounceSpeed = 1.5f;
/// Bullet's pools; it turns to the heap when they run out.
constexpr int kPooledContacts = 1024;

btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kPooledContacts;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledContacts;
  return info;
}

const btCollisionObject& ObjectOf(const btBroadphaseProxy& proxy) {
  return *static_cast<const btCollisionObject*>(proxy.m_clientObject);
}

/// The colliders of one body may lie on different layers.
bool PartsMeet(const btCollisionShape* a, const btCollisionShape* b) {
  // A shape that leads to no collider is let through, not dropped.
  const auto* first = static_cast<const ColliderProxy*>(a->getUserPointer());
  const auto* second = static_cast<const ColliderProxy*>(b->getUserPointer());
  return !first || !second || first->Meets(*second);
}

// Bullet would multiply the two, so that a ball of 0.8 on a floor of 0 would not bounce at all;
// here the pair gets 0.8.
btScalar LivelierBounce(const btCollisionObject* a, const btCollisionObject* b) {
  return std::max(a->getRestitution(), b->getRestitution());
}

}  // namespace

// Tests the group of one side against the mask of the other, and not the reverse, so it relies on
// masks that agree both ways. Two objects that cannot be pushed never make a pair.
bool Dynamics::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a,
                                                   btBroadphaseProxy* b) const {
  return (a->m_collisionFilterGroup & b->m_collisionFilterMask) &&
         !(ObjectOf(*a).isStaticOrKinematicObject() && ObjectOf(*b).isStaticOrKinematicObject());
}

Dynamics::Dynamics() : configuration_(SmallPools()) {
  // These three callbacks are globals of Bullet and hold for every world in the process.
  gCompoundChildShapePairCallback = PartsMeet;
  gCompoundCompoundChildShapePairCallback = PartsMeet;
  gCalculateCombinedRestitutionCallback = LivelierBounce;
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
  world_.setGravity({0, 0, 0});
  // Bullet then refreshes the boxes of active objects only, which is why `MoveObstacle` updates
  // its own.
  world_.setForceUpdateAllAabbs(false);
  world_.getSolverInfo().m_restitutionVelocityThreshold = kMinBounceSpeed;
}

void Dynamics::SetSurface(btRigidBody& body, const ColliderProxy& proxy) {
  const PhysicsMaterial* material = proxy.collider.material();
  const float friction = material ? material->dynamicFriction : PhysicsMaterial::kDefaultFriction;
  // The root makes the product a geometric mean: 0.64 against 0.25 gives 0.8 * 0.5 = 0.4, and two
  // equal sides keep their value. A negative friction would have no root, hence the floor of 0.
  body.setFriction(std::sqrt(std::max(friction, 0.0f)));  // Bullet multiplies the two sides'.
  body.setRestitution(material ? Clamp01(material->bounciness) : 0);
}

void Dynamics::AddObstacle(ColliderProxy& proxy) {
  btRigidBody& obstacle = proxy.obstacle.emplace(0, nullptr, &proxy.shape());
  obstacle.setWorldTransform(proxy.pose);
  obstacle.forceActivationState(ISLAND_SLEEPING);
  SetSurface(obstacle, proxy);
  const auto group = static_cast<int>(LayerMask::Of(proxy.layer).bits);
  const auto mask = static_cast<int>(proxy.meets.bits);
  if (proxy.body) {
    obstacle.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    world_.addCollisionObject(&obstacle, group, mask);
  } else {
    // Scenery is known to the broadphase alone: each step visits everything that the world lists.
    obstacle.setBroadphaseHandle(broadphase_.createProxy(
        ToBullet(proxy.bounds.min), ToBullet(proxy.bounds.max), proxy.shape().getShapeType(),
        &obstacle, group, mask, &dispatcher_));
  }
  // Comes last, since the obstacle has no broadphase handle before.
  WakeAround(obstacle);
}

// Wakes the bodies at both places: those that rested on the obstacle may have lost their support,
// and those at the new place may be hit. The box must be updated in between, because the second
// search reads it.
void Dynamics::MoveObstacle(ColliderProxy& proxy) {
  btRigidBody& obstacle = *proxy.obstacle;
  WakeAround(obstacle);
  obstacle.setWorldTransform(proxy.pose);
  world_.updateSingleAabb(&obstacle);
  WakeAround(obstacle);
}

void Dynamics::AddBody(btRigidBody& body, LayerMask layers, LayerMask meets) {
  world_.addRigidBody(&body, static_cast<int>(layers.bits), static_cast<int>(meets.bits));
}

void Dynamics::Remove(btRigidBody& body) {
  // Has to come before the removal, which takes away the broadphase handle.
  WakeAround(body);
  world_.removeRigidBody(&body);
}

void Dynamics::WakeAround(const btRigidBody& body) {
  struct Waker final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* other) override {
      if (!(other->m_collisionFilterGroup & meets)) return true;
      // Obstacles have no user pointer and nothing to wake.
      if (auto* sleeper = static_cast<BodyProxy*>(ObjectOf(*other).getUserPointer())) {
        sleeper->Wake();
      }
      return true;
    }
    int meets = 0;
  } waker;
  // Only boxes are compared, so a body that is near without touching wakes as well.
  const btBroadphaseProxy& own = *body.getBroadphaseHandle();
  waker.meets = own.m_collisionFilterMask;
  broadphase_.aabbTest(own.m_aabbMin, own.m_aabbMax, waker);
}

// With no substeps allowed, Bullet advances by exactly the time given, and carries no remainder
// over to the next call.
void Dynamics::Step() { world_.stepSimulation(Time::kFixedStep, /*maxSubSteps=*/0); }

}  // namespace lodestone
