#pragma once

#include <optional>

#include "engine/physics/collision.h"

namespace lodestone {

/// An upright capsule that walks: it slides along walls, climbs steps and gentle slopes, and slips
/// off steep ones. No force acts on it, and its parent carries it. It sets off triggers as a body
/// does, and passes through the colliders on and below its own object. Caught between what moves,
/// such as a ram, and what stays put, it keeps out of what stays put and lets the other into it.
///
///   CharacterCapsule: {radius: 0.5, height: 2, center: [0, 0, 0], stepOffset: 0.3, slopeLimit: 45}
class CharacterCapsule final : public CapsuleCollider {
 public:
  /// The gap that the capsule keeps to every surface.
  static constexpr float kSkin = 0.02f;

  static void Describe(Type<CharacterCapsule>& type);

  /// Moves the object as far as the world allows, then calls `OnCapsuleHit` on its components for
  /// each contact, the ground last. Nothing while the capsule is disabled.
  void Move(Vec3 displacement);

  /// The last move went down and ended on something that holds the capsule.
  bool grounded() const { return footing_.has_value(); }
  /// What the last move achieved, over the length of its frame.
  Vec3 velocity() const { return velocity_; }

  /// The highest step that it climbs.
  float stepOffset = 0.3f;
  /// The steepest slope that it climbs and stands on, in degrees.
  float slopeLimit = 45;

 private:
  Vec3 velocity_;
  /// The height of the point that holds the capsule, from its centre.
  std::optional<float> footing_;
};

}  // namespace lodestone
