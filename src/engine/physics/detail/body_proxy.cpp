/*
 * Carries a rigidbody's state into Bullet before a step and the outcome back after it. A kinematic
 * body is placed directly by `MoveKinematic`; for a dynamic one, `PrepareStep` turns forces, drag
 * and pending moves into velocities, and `FinishStep` writes the solved pose and velocities to the
 * component. A change to the solid parts calls `Dismantle`, which drops Bullet's body and queues
 * this proxy, and the next `PrepareStep` builds it anew. Offsets stored by the build tie the
 * object's pose to the centre of mass, so both directions must use the same `massOffset_`.
 */
#include "engine/physics/detail/body_proxy.h"

#include "engine/physics/detail/physics_world.h"

namespace lodestone {
namespace {

constexpr float kStep = Time::kFixedStep;
/// A body that stays below these speeds falls asleep.
constexpr float kSleepSpeed = 0.05f;
constexpr float kSleepSpin = 0.1f;
// Caps linear speed and spin alike, each step.
constexpr float kMaxSpeed = 1000;
/// A part that shifts less than this within its body has not moved.
constexpr float kShiftTolerance = 1e-3f;
/// A fast body is stopped once this share of it has met an obstacle, so that the next step finds
/// the two in contact.
constexpr float kCoreShare = 0.9f;

// Half the shortest side of the local box: 2 x 1 x 0.2 gives 0.1.
float InnerRadius(const ColliderProxy& collider) {
  const Vec3 half = collider.localBounds().extents();
  return std::min({half.x, half.y, half.z});
}

/// 1 along the world's axes that are free, 0 along those that are frozen.
Vec3 FreeAxes(Axes frozen, const Object* parent) {
  // Frozen axes are those of the parent, or the world's for an object without one.
  const Quat frame = parent ? parent->rotation() : kIdentity;
  Vec3 freedom;
  for (int axis = 0; axis < 3; ++axis) {
    if (static_cast<int>(frozen) & (1 << axis)) continue;
    Vec3 direction;
    direction[axis] = 1;
    direction = frame * direction;
    // Squares keep the share of each world axis positive. If x alone is free and the parent is
    // turned 45 degrees about y, x and z each get 0.5, which passes the 0.25 threshold, so both
    // end up free.
    freedom += direction * direction;
  }
  return glm::step(0.25f, freedom);
}

// Turning counts as well as shifting, since the rows of the basis are compared too. A shift of
// 0.002 gives 4e-6, above the squared tolerance of 1e-6.
bool Shifted(const btTransform& a, const btTransform& b) {
  float change = a.getOrigin().distance2(b.getOrigin());
  for (int row = 0; row < 3; ++row) change += a.getBasis()[row].distance2(b.getBasis()[row]);
  return change > kShiftTolerance * kShiftTolerance;
}

}  // namespace

BodyProxy::BodyProxy(Rigidbody& owner) : world_(GetService<PhysicsWorld>()), owner_(owner) {
  for (Collider* collider : object().GetComponentsInChildren<Collider>()) {
    if (ColliderProxy* proxy = ColliderProxy::Of(collider)) world_.MarkForRebuild(*proxy);
  }
  world_.Queue(*this);
}

// `Dismantle` queues this proxy again, so the removal from the world has to come last.
BodyProxy::~BodyProxy() {
  Dismantle();
  for (ColliderProxy* collider : colliders_) {
    collider->body = nullptr;
    world_.MarkForRebuild(*collider);
  }
  world_.Remove(*this);
}

void BodyProxy::Attach(ColliderProxy& collider) {
  collider.body = this;
  colliders_.push_back(&collider);
  // A trigger is no part of the solid shape, so mass and inertia stay as they are.
  if (!collider.trigger) Dismantle();
}

void BodyProxy::Detach(ColliderProxy& collider) {
  collider.body = nullptr;
  std::erase(colliders_, &collider);
  if (!collider.trigger) Dismantle();
}

// Compares the present offset with the one stored by `BuildShape`, so a child that merely follows
// the body costs no rebuild. Triggers and triangle meshes are not in `solids_` and are passed
// over.
void BodyProxy::NoteMoved(const ColliderProxy& collider) {
  if (&collider.collider.object() == &object()) return;
  const auto solid = std::ranges::find(solids_, &collider, &Solid::collider);
  if (solid != solids_.end() && Shifted(solid->offset, ObjectPose().inverseTimes(collider.pose))) {
    Dismantle();
  }
}

// Children are added to the compound in the order of `solids_`, so the indices agree. Without a
// compound there is one shape at most, and whatever index comes in is read as 0.
ColliderProxy* BodyProxy::Part(int index) const {
  if (!compound_) index = 0;
  return index >= 0 && index < std::ssize(solids_) ? solids_[index].collider : nullptr;
}

// The colliders are rebuilt too, because `SetMesh` chooses between a hull and triangles by whether
// the body is dynamic.
void BodyProxy::Reconfigure() {
  Dismantle();
  for (ColliderProxy* collider : colliders_) world_.MarkForRebuild(*collider);
}

void BodyProxy::Wake() {
  if (body_) body_->activate(/*forceActivation=*/true);
  world_.Queue(*this);
}

// Bullet's body leaves the world before it is destroyed, and goes before the compound that it
// refers to. Velocities and pending moves survive in the component.
void BodyProxy::Dismantle() {
  if (body_) world_.dynamics.Remove(*body_);
  body_.reset();
  compound_.reset();
  solids_.clear();
  world_.Queue(*this);
}

void BodyProxy::Build() {
  btCollisionShape& shape = BuildShape();
  // Stands as the inertia when there are no solids, as an empty shape has none to offer: a mass of
  // 2 gives 2 about each axis.
  btVector3 inertia = ToBullet(kOne * owner_.mass_);
  if (!solids_.empty()) shape.calculateLocalInertia(owner_.mass_, inertia);

  btRigidBody& body = body_.emplace(owner_.mass_, nullptr, &shape, inertia);
  body.setUserPointer(this);
  body.setSleepingThresholds(kSleepSpeed, kSleepSpin);
  body.setLinearFactor(ToBullet(FreeAxes(owner_.frozenPosition_, object().parent())));
  body.setAngularFactor(ToBullet(FreeAxes(owner_.frozenRotation_, object().parent())));
  if (!solids_.empty()) Dynamics::SetSurface(body, *solids_.front().collider);
  // Needs the `massOffset_` that `BuildShape` has just set, and comes before `AddBody` so that the
  // body enters the world in its right place.
  FollowTransform();

  LayerMask layers, meets;
  // Stays infinite without solids, which makes `StopTunnelling` return at once.
  innerRadius_ = kInfinity;
  for (const Solid& solid : solids_) {
    layers = layers | LayerMask::Of(solid.collider->layer);
    meets = meets | solid.collider->meets;
    innerRadius_ = std::min(innerRadius_, InnerRadius(*solid.collider));
  }
  world_.dynamics.AddBody(body, layers, meets);
}

// Expects `solids_` to be empty, as `Dismantle` leaves it. The centre of mass is the mean of the
// parts' box centres, weighted by box volume: volume 1 at x = 0 and volume 3 at x = 4 give 12 / 4
// = 3.
btCollisionShape& BodyProxy::BuildShape() {
  const btTransform pose = ObjectPose();
  btVector3 moment(0, 0, 0);
  float volume = 0;
  for (ColliderProxy* collider : colliders_) {
    if (collider->trigger || !collider->convex()) continue;
    const btTransform offset = pose.inverseTimes(collider->pose);
    solids_.push_back({collider, offset});
    const Bounds box = collider->localBounds();
    const float part = box.size().x * box.size().y * box.size().z;
    moment += offset * ToBullet(box.center()) * part;
    volume += part;
  }
  massOffset_.setIdentity();
  if (solids_.empty()) return nothing_;

  massOffset_.setOrigin(moment / volume);
  const Solid& first = solids_.front();
  // A lone part centred on its own origin needs no compound. The body then takes over that part's
  // frame, rotation included.
  if (solids_.size() == 1 && Length(first.collider->localBounds().center()) < kShiftTolerance) {
    massOffset_ = first.offset;
    return first.collider->shape();
  }
  compound_.emplace(/*enableDynamicAabbTree=*/false);
  for (const Solid& solid : solids_) {
    compound_->addChildShape(massOffset_.inverseTimes(solid.offset), &solid.collider->shape());
  }
  return *compound_;
}

void BodyProxy::FollowTransform() {
  position_ = object().position();
  rotation_ = object().rotation();
  body_->setCenterOfMassTransform(ObjectPose() * massOffset_);
}

Vec3 BodyProxy::MoveVelocity() const {
  return owner_.targetPosition_ ? (*owner_.targetPosition_ - object().position()) / kStep : kZero;
}

// Both signs of a quaternion mean the same rotation; flipping by the sign of w picks the shorter
// way round. For a quarter turn both lengths are 0.707, so the angle is 2 * pi / 4, spread over
// one step.
Vec3 BodyProxy::MoveSpin() const {
  if (!owner_.targetRotation_) return kZero;
  const Quat turn = *owner_.targetRotation_ * Inverse(object().rotation());
  const Vec3 axis = Vec3(turn.x, turn.y, turn.z) * Sign(turn.w);
  return Normalized(axis) * (2 * std::atan2(Length(axis), std::abs(turn.w)) / kStep);
}

// A transform that was set directly after the move was requested wins over the move. Local values
// are compared, so a parent that moves in the meantime does not cancel it.
void BodyProxy::DropOverwrittenMoves() {
  if (owner_.targetPosition_ && object().localPosition() != owner_.positionBeforeMove_) {
    owner_.targetPosition_.reset();
    owner_.velocitySetAfterMove_ = false;
  }
  if (owner_.targetRotation_ && object().localRotation() != owner_.rotationBeforeMove_) {
    owner_.targetRotation_.reset();
    owner_.spinSetAfterMove_ = false;
  }
}

void BodyProxy::EndMoves() {
  owner_.targetPosition_.reset();
  owner_.targetRotation_.reset();
  owner_.velocitySetAfterMove_ = owner_.spinSetAfterMove_ = false;
}

void BodyProxy::MoveKinematic() {
  DropOverwrittenMoves();
  // Both velocities are measured from the pose before the move; after `SetPosition` the distance
  // left would be zero.
  const Vec3 velocity = approachVelocity_ = MoveVelocity();
  const Vec3 spin = MoveSpin();
  if (owner_.targetPosition_) object().SetPosition(*owner_.targetPosition_);
  if (owner_.targetRotation_) object().SetRotation(*owner_.targetRotation_);
  if (!owner_.velocitySetAfterMove_) owner_.velocity_ = velocity;
  if (!owner_.spinSetAfterMove_) owner_.angularVelocity_ = spin;
  owner_.acceleration_ = kZero;
  EndMoves();

  // What rests on the body is carried along by friction.
  for (ColliderProxy* collider : colliders_) {
    if (!collider->obstacle) continue;
    const Vec3 arm = collider->collider.object().position() - object().position();
    // The velocity of a point on a turning body: a spin of 2 about y with an arm of 1 along x adds
    // -2 along z.
    collider->obstacle->setLinearVelocity(ToBullet(velocity + Cross(spin, arm)));
    collider->obstacle->setAngularVelocity(ToBullet(spin));
  }
}

void BodyProxy::PrepareStep() {
  DropOverwrittenMoves();
  if (!body_) {
    Build();
  } else if (object().position() != position_ || object().rotation() != rotation_) {
    // Something other than physics moved the object. Neighbours are woken while Bullet's body is
    // still at the old place, before `FollowTransform` takes it away from them.
    world_.dynamics.WakeAround(*body_);
    FollowTransform();
    Wake();
  }

  const Vec3 gravity = owner_.useGravity_ ? kDown * Physics::kGravity : kZero;
  // The exchange clears the acceleration, so it acts for a single step.
  Vec3 velocity = owner_.velocity_ + (std::exchange(owner_.acceleration_, kZero) + gravity) * kStep;
  // The clamp lets a drag above 1 / `kStep` stop the body instead of reversing it.
  velocity *= Clamp01(1 - owner_.drag_ * kStep);
  Vec3 spin = owner_.angularVelocity_ * Clamp01(1 - owner_.angularDrag_ * kStep);

  // A move to where the body already is must not swallow the velocity that was set after it.
  if (owner_.velocitySetAfterMove_ && Length(MoveVelocity()) < kSleepSpeed) {
    owner_.velocitySetAfterMove_ = false;
    if (owner_.velocity_ != kZero) owner_.targetPosition_.reset();
  }
  // A pending move replaces the velocity altogether, gravity and drag included.
  if (owner_.targetPosition_) velocity = MoveVelocity();
  if (owner_.targetRotation_) spin = MoveSpin();

  approachVelocity_ = ClampLength(velocity, kMaxSpeed) * FromBullet(body_->getLinearFactor());
  body_->setLinearVelocity(ToBullet(approachVelocity_));
  body_->setAngularVelocity(ToBullet(ClampLength(spin, kMaxSpeed)) * body_->getAngularFactor());
  // Taken after `FollowTransform`, so that a teleport does not count as travel in
  // `StopTunnelling`.
  stepStart_ = FromBullet(body_->getCenterOfMassPosition());
}

void BodyProxy::FinishStep() {
  if (!dynamic()) {
    // It takes one more step to come to a stop.
    const bool moving =
        approachVelocity_ != kZero || owner_.velocity_ != kZero || owner_.angularVelocity_ != kZero;
    // With no new target, the next `MoveKinematic` computes zero velocities and hands them to the
    // obstacles. Without that extra step they would go on dragging whatever rests on them.
    if (moving) world_.Queue(*this);
    return;
  }
  // A sleeping body is not queued again; it rests until something such as `Wake` queues it.
  if (!awake()) {
    approachVelocity_ = owner_.velocity_ = owner_.angularVelocity_ = kZero;
    if (body_) body_->setLinearVelocity({0, 0, 0});
    return;
  }

  // Corrects the position alone, so it must precede reading the pose. The velocity is kept and
  // carries the body into contact in the next step.
  StopTunnelling();
  if (!owner_.velocitySetAfterMove_) owner_.velocity_ = FromBullet(body_->getLinearVelocity());
  if (!owner_.spinSetAfterMove_) owner_.angularVelocity_ = FromBullet(body_->getAngularVelocity());
  EndMoves();

  const btTransform pose = body_->getWorldTransform() * massOffset_.inverse();
  object().SetPose(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
  // Read back from the object instead of copied from `pose`: `PrepareStep` compares exactly, and
  // any rounding in `SetPose` would pass for an outside move.
  position_ = object().position();
  rotation_ = object().rotation();
  world_.Queue(*this);
}

// Sweeps a sphere inside each part along the straight path of the step; turning is ignored. With
// an inner radius of 0.1, a step of 0.08 goes unchecked, while one of 0.5 is swept with a radius
// of 0.09.
void BodyProxy::StopTunnelling() {
  const Vec3 travel = FromBullet(body_->getCenterOfMassPosition()) - stepStart_;
  if (LengthSquared(travel) <= innerRadius_ * innerRadius_) return;

  // The colliders still stand where the step began.
  const float length = Length(travel);
  const Vec3 direction = travel / length;
  float free = length;
  for (const Solid& solid : solids_) {
    const ColliderProxy& part = *solid.collider;
    const btSphereShape sphere(kCoreShare * InnerRadius(part));
    const Convex core{sphere, ToBullet(part.bounds.center(), kIdentity)};
    world_.solids.ForEachIn(Swept(core.bounds(), travel), [&](const ColliderProxy& other) {
      // The sweep treats the other collider as standing still. One that itself moves more than
      // half as far the same way is let go: for a travel of 1, 0.6 is skipped and 0.4 still
      // counts.
      const bool getsAway = other.body && other.body->dynamic() &&
                            Dot(other.body->approachVelocity_, direction) * kStep > length / 2;
      if (getsAway || !part.Meets(other)) return;
      // What the core already touches is the solver's business.
      const std::optional<SweepHit> hit = other.Sweep(core, direction, length, 0);
      if (hit && hit->distance > kShiftTolerance) free = std::min(free, hit->distance);
    });
  }
  if (free == length) return;
  body_->setCenterOfMassTransform(
      btTransform(body_->getWorldTransform().getBasis(), ToBullet(stepStart_ + direction * free)));
}

}  // namespace lodestone
