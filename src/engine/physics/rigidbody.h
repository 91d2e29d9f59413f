#pragma once

#include <memory>
#include <optional>

#include "engine/core/component.h"

namespace lodestone {

class BodyProxy;

enum class ForceMode {
  kForce,           ///< Acts for the next step; heavier bodies feel it less.
  kAcceleration,    ///< Acts for the next step, whatever the mass.
  kImpulse,         ///< Acts at once; heavier bodies feel it less.
  kVelocityChange,  ///< Acts at once, whatever the mass.
};

/// A set of axes. Content writes `[x, z]`, `all` or `none`.
enum class Axes { kNone = 0, kX = 1, kY = 2, kZ = 4, kAll = 7 };

/// Lets physics move the object, with the colliders on and below it as its shape. A kinematic body
/// goes only where it is put. Writing the transform puts any body there at once.
///
///   Rigidbody: {mass: 1, drag: 0, angularDrag: 0.05, useGravity: true, isKinematic: false,
///               freezePosition: [x, y], freezeRotation: all}
///
/// Values that are not finite are refused with an error.
class Rigidbody final : public Component {
 public:
  static void Describe(Type<Rigidbody>& type);
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  /// The share of its velocity that the body loses in a second.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  bool isKinematic() const { return isKinematic_; }
  /// The body keeps its velocity.
  void SetKinematic(bool isKinematic);

  /// Frozen axes are those of the object's parent, rounded to the nearest axes of the world.
  Axes frozenPosition() const { return frozenPosition_; }
  void FreezePosition(Axes axes);
  Axes frozenRotation() const { return frozenRotation_; }
  void FreezeRotation(Axes axes);

  /// Of a body that was moved to a position in the last step, the velocity of that move.
  Vec3 velocity() const { return velocity_; }
  void SetVelocity(Vec3 velocity);
  /// Radians per second about the world's axes.
  Vec3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(Vec3 velocity);
  /// A kinematic body ignores it.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::kForce);

  Vec3 position() const { return object().position(); }
  Quat rotation() const { return object().rotation(); }
  /// Takes the body there during the next step, pushing other bodies aside. One that is not
  /// kinematic is stopped by obstacles and by its frozen axes. A velocity set after this call is
  /// what the body has once it is there; writing the transform after it calls the move off.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);

  /// The body has come to rest, and costs nothing until something disturbs it.
  bool sleeping() const;

 private:
  friend class BodyProxy;

  void OnEnable() override;
  void OnDisable() override;
  void OnPoseChanged() override;

  template <class V>
  bool Accepts(V value) const;
  template <class V>
  void Configure(V& setting, V value);
  void Wake();

  std::unique_ptr<BodyProxy> proxy_;
  Vec3 velocity_;
  Vec3 angularVelocity_;
  Vec3 acceleration_;
  std::optional<Vec3> targetPosition_;
  std::optional<Quat> targetRotation_;
  /// The local pose when the moves were asked for.
  Vec3 positionBeforeMove_;
  Quat rotationBeforeMove_;
  bool velocitySetAfterMove_ = false;
  bool spinSetAfterMove_ = false;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  Axes frozenPosition_ = Axes::kNone;
  Axes frozenRotation_ = Axes::kNone;
  bool useGravity_ = true;
  bool isKinematic_ = false;
};

}  // namespace lodestone
