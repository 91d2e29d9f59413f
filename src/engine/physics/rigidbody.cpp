/*
 * Holds a body's settings, velocities and pending moves, and tells its `BodyProxy` when they
 * change. The proxy exists from `OnEnable` to `OnDisable`. Without it, settings and velocities are
 * still stored, but requests to move are dropped. Setters that take numbers refuse those that are
 * not finite before they store anything, so a bad value leaves the old one in place. After that a
 * setter reconfigures the proxy, wakes it or merely stores the value, depending on what the change
 * can affect.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/detail/physics_world.h"

namespace lodestone {
namespace {

// Keeps the division in `AddForce` away from zero. A mass of 0 or below becomes this value.
constexpr float kMinMass = 1e-4f;

}  // namespace

LODESTONE_REGISTER(Rigidbody);

void Rigidbody::Describe(Type<Rigidbody>& type) {
  type.WakeFirst();
  type.Enum<Axes>({{"none", Axes::kNone},
                   {"x", Axes::kX},
                   {"y", Axes::kY},
                   {"z", Axes::kZ},
                   {"all", Axes::kAll}});
  type.Enum<ForceMode>({{"force", ForceMode::kForce},
                        {"acceleration", ForceMode::kAcceleration},
                        {"impulse", ForceMode::kImpulse},
                        {"velocityChange", ForceMode::kVelocityChange}});
  type.Property("mass", &Rigidbody::mass, &Rigidbody::SetMass);
  type.Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag);
  type.Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag);
  type.Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity);
  type.Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetKinematic);
  type.Property("freezePosition", &Rigidbody::frozenPosition, &Rigidbody::FreezePosition);
  type.Property("freezeRotation", &Rigidbody::frozenRotation, &Rigidbody::FreezeRotation);
  type.Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity);
  type.Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity);
  type.Method("AddForce", &Rigidbody::AddForce);
}

// Defined here, where `BodyProxy` is a complete type; the header only declares it, and
// `unique_ptr` must be able to delete it.
Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

template <class V>
bool Rigidbody::Accepts(V value) const {
  if (IsFinite(value)) return true;
  Log::Error("{}: a rigid body refused a value that is not finite", object().path());
  return false;
}

template <class V>
void Rigidbody::Configure(V& setting, V value) {
  // `std::exchange` stores the new value and returns the old one, so the proxy is reconfigured
  // only when the setting really changed.
  if (std::exchange(setting, value) != value && proxy_) proxy_->Reconfigure();
}

void Rigidbody::Wake() {
  if (proxy_) proxy_->Wake();
}

// A body without a proxy counts as sleeping.
bool Rigidbody::sleeping() const { return !proxy_ || !proxy_->queued; }

void Rigidbody::SetMass(float mass) {
  if (Accepts(mass)) Configure(mass_, std::max(mass, kMinMass));
}

void Rigidbody::SetDrag(float drag) {
  // Merely stored: unlike a new mass, a new drag neither reconfigures nor wakes the body.
  if (Accepts(drag)) drag_ = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
  if (Accepts(drag)) angularDrag_ = drag;
}

void Rigidbody::SetUseGravity(bool useGravity) {
  // A resting body may have to start falling, or may no longer be held down, so a change wakes it.
  if (std::exchange(useGravity_, useGravity) != useGravity) Wake();
}

void Rigidbody::SetKinematic(bool isKinematic) { Configure(isKinematic_, isKinematic); }
void Rigidbody::FreezePosition(Axes axes) { Configure(frozenPosition_, axes); }
void Rigidbody::FreezeRotation(Axes axes) { Configure(frozenRotation_, axes); }

void Rigidbody::SetVelocity(Vec3 velocity) {
  if (!Accepts(velocity)) return;
  velocity_ = velocity;
  // Records the order of calls: true if a move is already pending, so that this velocity is meant
  // for after the move. `MovePosition` clears it again.
  velocitySetAfterMove_ = targetPosition_.has_value();
  if (velocity != kZero) Wake();
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
  if (!Accepts(velocity)) return;
  angularVelocity_ = velocity;
  spinSetAfterMove_ = targetRotation_.has_value();
  if (velocity != kZero) Wake();
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  // Dividing first lets one path serve all four modes, and lets `Accepts` also catch a quotient
  // that overflowed. A force of 10 on a mass of 2 adds 5.
  if (mode == ForceMode::kForce || mode == ForceMode::kImpulse) force /= mass_;
  if (!Accepts(force) || isKinematic_ || force == kZero) return;
  // Impulses go straight into the velocity, while forces add up in `acceleration_` for the next
  // step.
  const bool atOnce = mode == ForceMode::kImpulse || mode == ForceMode::kVelocityChange;
  (atOnce ? velocity_ : acceleration_) += force;
  Wake();
}

void Rigidbody::MovePosition(Vec3 position) {
  if (!Accepts(position) || !proxy_) return;
  targetPosition_ = position;
  // Remembered so that a later write to the transform, which calls the move off, can be told from
  // the pose at the time of the request.
  positionBeforeMove_ = object().localPosition();
  velocitySetAfterMove_ = false;
  Wake();
}

void Rigidbody::MoveRotation(Quat rotation) {
  if (!Accepts(rotation) || !proxy_) return;
  targetRotation_ = Normalized(rotation);
  rotationBeforeMove_ = object().localRotation();
  spinSetAfterMove_ = false;
  Wake();
}

void Rigidbody::OnEnable() { proxy_ = std::make_unique<BodyProxy>(*this); }

void Rigidbody::OnDisable() {
  // Motion and pending moves go with the proxy, so a body that is enabled again starts at rest.
  // Mass, drag and the other settings stay.
  proxy_.reset();
  velocity_ = angularVelocity_ = acceleration_ = kZero;
  targetPosition_.reset();
  targetRotation_.reset();
  velocitySetAfterMove_ = spinSetAfterMove_ = false;
}

void Rigidbody::OnPoseChanged() {
  // A kinematic body is not queued for a change of its pose.
  if (proxy_ && !isKinematic_) GetService<PhysicsWorld>().Queue(*proxy_);
}

}  // namespace lodestone
