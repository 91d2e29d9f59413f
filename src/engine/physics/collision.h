#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace lodestone {

/// Two solid colliders in touch, as one of them sees it. At least one belongs to a body that is not
/// kinematic. Valid during the callback only.
struct Collision {
  /// The other side.
  Collider& collider;
  /// The other side's velocity minus this side's, before the contact changed either.
  Vec3 relativeVelocity;
  Vec3 point;
  /// Away from the other side.
  Vec3 normal;

  /// The other side's body, or null.
  Rigidbody* rigidbody() const { return collider.attachedRigidbody(); }
  /// The object of the other side's body if it has one, otherwise that of its collider.
  Object& object() const {
    const Rigidbody* body = rigidbody();
    return body ? body->object() : collider.object();
  }
};

/// Something that a `CharacterCapsule` ran into. Valid during the callback only.
struct CapsuleHit {
  Collider& collider;
  Vec3 point;
  /// Away from the surface.
  Vec3 normal;
};

}  // namespace lodestone
