#include "engine/physics/character_capsule.h"

#include <algorithm>
#include <array>

#include "engine/core/time.h"
#include "engine/physics/detail/physics_world.h"

namespace lodestone {
namespace {

constexpr float kSkin = CharacterCapsule::kSkin;
constexpr int kMaxSlides = 4;
constexpr int kMaxPushes = 4;
/// Shorter moves are not worth a sweep.
constexpr float kMinMove = 1e-5f;
/// How far the capsule may be into its skin before it is pushed back out.
constexpr float kSkinTolerance = 1e-3f;
/// A step exactly as high as the limit is climbed, and a slope exactly as steep.
constexpr float kLimitTolerance = 1e-3f;
/// A contact that faces up less than this is on the capsule's side.
constexpr float kSideways = 0.02f;
/// How far behind and above an edge a ray starts to find the surface that it belongs to.
constexpr float kProbeInset = 0.01f;
constexpr float kProbeHeight = 0.05f;

Vec3 Level(Vec3 v) { return {v.x, 0, v.z}; }

/// The first few items of a list that never allocates.
template <class T>
class Few {
 public:
  void Add(const T& item) {
    if (count_ < items_.size()) items_[count_++] = item;
  }
  std::span<T> items() { return {items_.data(), count_}; }

 private:
  std::array<T, 16> items_{};
  size_t count_ = 0;
};

/// A collider moved within this long is still on its way.
constexpr double kMovingWithin = 1.5 * Time::kMaxFrame;

struct Contact {
  Collider* collider = nullptr;
  Gap gap;
};

struct Squeeze {
  Gap gap;
  bool moving = false;
};

/// One move of a capsule, worked out without touching its object. A copy can try another way.
class Walk {
 public:
  Walk(const CharacterCapsule& capsule, const ColliderProxy& proxy, std::optional<float> footing)
      : position(FromBullet(proxy.pose.getOrigin())),
        capsule_(&capsule),
        proxy_(&proxy),
        minGroundNormal_(std::cos(capsule.slopeLimit * kDegToRad) - kLimitTolerance) {
    if (footing) highestStep_ = position.y + *footing + capsule.stepOffset + kLimitTolerance;
  }

  void Move(Vec3 displacement) {
    LeaveObstacles();
    if (displacement.y > 0) Rise(displacement.y);
    Stride(Level(displacement));
    groundHeight.reset();
    if (displacement.y < 0) Fall(-displacement.y);
  }

  Vec3 position;
  /// Of the point that holds the capsule.
  std::optional<float> groundHeight;
  Few<Contact> contacts;

 private:
  Convex Shape() const { return {*proxy_->convex(), ToBullet(position, kIdentity)}; }

  template <class F>
  void ForEachObstacle(const Bounds& region, F&& visit) const {
    proxy_->world.solids.ForEachIn(region, [&](const ColliderProxy& other) {
      if (proxy_->Meets(other) && !other.collider.object().IsWithin(capsule_->object())) {
        visit(other);
      }
    });
  }

  /// Steps aside for whatever has moved into the capsule, or that it has grown or been put into.
  /// Loose bodies give way instead.
  void LeaveObstacles() {
    for (int push = 0; push < kMaxPushes; ++push) {
      const Convex shape = Shape();
      Few<Squeeze> near = SqueezesWithin(shape, kSkin);
      const auto inside = [](const Squeeze& squeeze) {
        return squeeze.gap.width < kSkin - kSkinTolerance;
      };
      if (std::ranges::none_of(near.items(), inside)) return;
      // What the push would take the capsule into has its say too.
      Few<Squeeze> reached = SqueezesWithin(shape, kSkin + Length(ShiftOutOf(near.items())));
      Vec3 shift = ShiftOutOf(reached.items());
      if (shift.y < 0) {
        // Down only as far as the ground allows; what moves into the capsule is not in the way.
        Advance(kUp * shift.y, false);
        shift.y = 0;
      }
      position += shift;
    }
  }

  /// Every surface within `reach` of the shape.
  Few<Squeeze> SqueezesWithin(const Convex& shape, float reach) const {
    const Bounds region = Grown(shape.bounds(), reach);
    Few<Squeeze> found;
    ForEachObstacle(region, [&](const ColliderProxy& other) {
      if (other.body && other.body->dynamic()) return;
      const bool moving = Moving(other);
      other.ForEachPiece(region, [&](const Convex& piece) {
        const std::optional<Gap> gap = FindGapOrOverlap(shape, piece);
        if (gap && gap->width < reach) found.Add({*gap, moving});
      });
    });
    return found;
  }

  /// The least shift that keeps the skin's width to every surface, as far as they allow it.
  Vec3 ShiftOutOf(std::span<Squeeze> squeezes) const {
    // What stays put has the last word over what moves, so that a rising ram cannot carry the
    // capsule into the roof over it: the ram goes into the capsule instead, as a falling one does.
    // Among either, the floor has it, so that a low ceiling cannot press the capsule into the
    // ground that it stands on.
    std::ranges::sort(squeezes, {}, [](const Squeeze& squeeze) {
      return std::pair(!squeeze.moving, squeeze.gap.normal.y);
    });
    Vec3 shift;
    for (const Squeeze& squeeze : squeezes) {
      const Gap& gap = squeeze.gap;
      const float missing = std::max(kSkin - gap.width - Dot(shift, gap.normal), 0.0f);
      shift += IsGround(gap.normal) ? kUp * (missing / gap.normal.y) : gap.normal * missing;
    }
    return shift;
  }

  /// Moves until something is in the way, and leaves in `motion` what remains. Without
  /// `stopAtMoving`, it passes into machinery that has just moved.
  std::optional<Contact> Advance(Vec3& motion, bool stopAtMoving = true) {
    const float length = Length(motion);
    if (length < kMinMove) return std::nullopt;
    const Vec3 direction = motion / length;
    const Convex shape = Shape();
    std::optional<Contact> contact;
    float free = length;
    ForEachObstacle(Grown(Swept(shape.bounds(), motion), kSkin), [&](const ColliderProxy& other) {
      if (!stopAtMoving && Moving(other)) return;
      const std::optional<SweepHit> hit = other.Sweep(shape, direction, length, kSkin);
      if (!hit || hit->distance > free) return;
      free = hit->distance;
      contact = Contact{&other.collider, hit->gap};
    });
    position += direction * free;
    motion = direction * (length - free);
    return contact;
  }
  std::optional<Contact> Advance(Vec3&& motion, bool stopAtMoving = true) {
    return Advance(motion, stopAtMoving);
  }

  /// Machinery that has moved within about a frame, such as a ram or a lift.
  static bool Moving(const ColliderProxy& other) {
    return Time::now() - other.movedAt <= kMovingWithin;
  }

  bool IsGround(Vec3 normal) const { return normal.y >= std::max(minGroundNormal_, kSideways); }

  /// Gentle ground, or the edge of such ground that is no more than a step up.
  bool Holds(const Gap& gap) const {
    if (IsGround(gap.normal)) return true;
    if (gap.normal.y < kSideways || gap.point.y > highestStep_) return false;
    const Ray probe{gap.point - Normalized(Level(gap.normal)) * kProbeInset + kUp * kProbeHeight,
                    kDown};
    bool ground = false;
    ForEachObstacle(Grown({gap.point, gap.point}, kProbeHeight), [&](const ColliderProxy& other) {
      const std::optional<RaycastHit> hit = other.Raycast(probe, 2 * kProbeHeight);
      ground = ground || (hit && IsGround(hit->normal));
    });
    return ground;
  }

  /// Stops under what faces down as steeply as ground faces up, and slides up past all else, such
  /// as the edge of a lip on a wall that the capsule is pressed against. Under an overhang that is
  /// steeper than that, the capsule keeps all of its rise and is moved out along the slope as far
  /// as that takes, so that one who rises with their head against the underside of a ledge climbs
  /// as fast as one who rises clear of it.
  void Rise(float height) {
    Vec3 motion = kUp * height;
    for (int slide = 0; slide < kMaxSlides; ++slide) {
      const std::optional<Contact> contact = Advance(motion);
      if (!contact) return;
      contacts.Add(*contact);
      const Vec3 normal = contact->gap.normal;
      if (IsGround(-normal)) return;
      const Vec3 along = ProjectOnPlane(motion, normal);
      motion = normal.y < 0 && along.y > kMinMove ? along * (motion.y / along.y) : along;
    }
  }

  /// Walks, over a step if the capsule stands on something and that gets it farther.
  void Stride(Vec3 way) {
    const Walk start = *this;
    if (Slide(way) || highestStep_ == kInfinity) return;

    Walk stepped = start;
    stepped.Advance(kUp * (capsule_->stepOffset + kSkin));
    stepped.Slide(way);
    const std::optional<Contact> tread =
        stepped.Advance(kUp * (start.position.y - stepped.position.y));
    const bool climbable = !tread || (tread->gap.point.y <= highestStep_ && Holds(tread->gap));
    if (climbable && Dot(stepped.position - position, Normalized(way)) > kMinMove) *this = stepped;
  }

  /// Follows gentle slopes up, and treats all else as upright walls. False when it met one.
  bool Slide(const Vec3 way) {
    Vec3 motion = way;
    std::optional<Vec3> lastWall;
    for (int slide = 0; slide < kMaxSlides; ++slide) {
      const std::optional<Contact> contact = Advance(motion);
      if (!contact) break;
      contacts.Add(*contact);
      const Vec3 normal = contact->gap.normal;
      motion = Level(motion);
      if (IsGround(normal)) {
        motion.y = -Dot(motion, normal) / normal.y;
        continue;
      }
      const Vec3 wall = Normalized(Level(normal));
      motion = ProjectOnPlane(motion, wall);
      const bool cornered = lastWall && Dot(motion, *lastWall) < -kMinMove;
      lastWall = wall;
      if (cornered || wall == kZero || Dot(motion, way) <= 0) break;
    }
    return !lastWall;
  }

  /// Lands on what holds the capsule, and slips down all else.
  void Fall(float height) {
    Vec3 motion = kDown * height;
    std::optional<Vec3> lastSlope;
    for (int slide = 0; slide < kMaxSlides; ++slide) {
      const std::optional<Contact> contact = Advance(motion);
      if (!contact) return;
      contacts.Add(*contact);
      const Vec3 normal = contact->gap.normal;
      // Wedged between steep slopes, it stands as well as anywhere.
      const bool wedged = lastSlope && Dot(Level(normal), Level(*lastSlope)) < 0;
      if (wedged || Holds(contact->gap)) {
        groundHeight = contact->gap.point.y;
        return;
      }
      motion = ProjectOnPlane(motion, normal);
      lastSlope = normal;
    }
  }

  const CharacterCapsule* capsule_;
  const ColliderProxy* proxy_;
  float minGroundNormal_;
  /// Infinite in the air.
  float highestStep_ = kInfinity;
};

}  // namespace

LODESTONE_REGISTER(CharacterCapsule);

void CharacterCapsule::Describe(Type<CharacterCapsule>& type) {
  DescribeCapsule(type);
  type.Field("stepOffset", &CharacterCapsule::stepOffset);
  type.Field("slopeLimit", &CharacterCapsule::slopeLimit);
}

void CharacterCapsule::Move(Vec3 displacement) {
  if (!IsFinite(displacement)) return ReportFault("refused a move that is not finite");
  if (!proxy()) return;
  velocity_ = kZero;
  if (displacement == kZero) return;

  PhysicsWorld::Current();
  Walk walk(*this, *proxy(), footing_);
  const Vec3 start = walk.position;
  walk.Move(displacement);

  const Vec3 achieved = walk.position - start;
  if (achieved != kZero) object().SetPosition(object().position() + achieved);
  velocity_ = achieved * DivideOr(1, Time::delta(), 0);
  footing_.reset();
  if (walk.groundHeight) footing_ = *walk.groundHeight - walk.position.y;

  for (const auto& [collider, gap] : walk.contacts.items()) {
    if (destroyed() || collider->destroyed()) continue;
    const CapsuleHit hit{*collider, gap.point, gap.normal};
    object().Dispatch(Callback::kOnCapsuleHit,
                      [&](Component& component) { component.OnCapsuleHit(hit); });
  }
}

}  // namespace lodestone
