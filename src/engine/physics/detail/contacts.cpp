/*
 * Turns the contacts of one step into enter, stay and exit calls. Both searches add to `found_`
 * through `Note`; `Compare` then merges that list with the pairs of the step before, and `Report`
 * calls the listeners from the result. They have to run in that order, and the colliders must keep
 * their `moved` marks until `Compare` is done: a pair that was not found again lasts as long as
 * neither side has moved.
 */
#include "engine/physics/detail/contacts.h"

#include "engine/physics/detail/body_proxy.h"

namespace lodestone {
namespace {

/// Solid colliders meet when they are this near, and part only when they are that far, so that a
/// body that trembles on a surface stays in touch.
constexpr float kMeetingGap = 0.005f;
constexpr float kPartingGap = 0.03f;

// By `Phase`.
constexpr Callback kTriggerCallbacks[] = {Callback::kOnTriggerEnter, Callback::kOnTriggerStay,
                                          Callback::kOnTriggerExit};
constexpr Callback kCollisionCallbacks[] = {Callback::kOnCollisionEnter, Callback::kOnCollisionStay,
                                            Callback::kOnCollisionExit};
constexpr void (Component::*kTriggerMethods[])(Collider&) = {
    &Component::OnTriggerEnter, &Component::OnTriggerStay, &Component::OnTriggerExit};
constexpr void (Component::*kCollisionMethods[])(const Collision&) = {
    &Component::OnCollisionEnter, &Component::OnCollisionStay, &Component::OnCollisionExit};

// The body's object counts too, because `Tell` passes the contacts of a collider on to it.
bool Listens(const ColliderProxy& side, std::span<const Callback> callbacks) {
  return std::ranges::any_of(callbacks, [&](Callback callback) {
    return side.collider.object().Handles(callback) ||
           (side.body && side.body->object().Handles(callback));
  });
}

// Does not order the two itself: ids 3 and 8 give 3 * 2^32 + 8, but 8 and 3 give another key.
// `Note` swaps them first.
uint64_t KeyOf(const ColliderProxy& first, const ColliderProxy& second) {
  return uint64_t{first.id} << 32 | second.id;
}

// An object with a user pointer is a body, and `index` picks the part of it that was hit. An
// obstacle has none, so its shape leads to the collider.
const ColliderProxy* PartOf(const btCollisionObject& object, int index) {
  if (const auto* body = static_cast<const BodyProxy*>(object.getUserPointer())) {
    return body->Part(index);
  }
  return static_cast<const ColliderProxy*>(object.getCollisionShape()->getUserPointer());
}

Vec3 ApproachVelocity(const ColliderProxy& side) {
  return side.body ? side.body->approachVelocity() : kZero;
}

}  // namespace

// The key is compared as well as the handles, so a collider that has come back under a new id does
// not pass for the old one.
bool Contacts::Pair::Live() const {
  const ColliderProxy* a = ColliderProxy::Of(first);
  const ColliderProxy* b = ColliderProxy::Of(second);
  return a && b && KeyOf(*a, *b) == key;
}

// Needs a live pair, as neither proxy is checked for null. A trigger pair with a side that moved
// would have been found again if it still overlapped, so here it has ended. A solid pair lasts
// across the wider gap: at 0.02 it stays, at 0.04 it parts.
bool Contacts::Pair::StillTouching() const {
  const ColliderProxy& a = *ColliderProxy::Of(first);
  const ColliderProxy& b = *ColliderProxy::Of(second);
  if (!a.moved && !b.moved) return true;
  return !trigger && a.Meets(b) && a.IsWithin(kPartingGap, b);
}

// Swaps the sides if need be, so that `first` has the lower id. The reference points into `found_`
// and holds only until the next call.
Contacts::Pair& Contacts::Note(const ColliderProxy& a, const ColliderProxy& b) {
  if (a.id > b.id) return Note(b, a);
  return found_.emplace_back(Pair{KeyOf(a, b), a.collider, b.collider, a.trigger || b.trigger});
}

void Contacts::FindCollisions(btDispatcher& dispatcher) {
  for (btPersistentManifold* manifold :
       std::span(dispatcher.getInternalManifoldPointer(), dispatcher.getNumManifolds())) {
    // Pairs at rest are not noted; `Compare` carries them over.
    if (!manifold->getBody0()->isActive() && !manifold->getBody1()->isActive()) continue;
    // A manifold holds the points of one pair of parts.
    for (int i = 0; i < manifold->getNumContacts(); ++i) {
      const btManifoldPoint& point = manifold->getContactPoint(i);
      // A point at a gap of 0.01 counts only if the solver has pushed there, as when it stops a
      // fast body just short of the surface.
      if (point.getDistance() > kMeetingGap && point.getAppliedImpulse() <= 0) continue;
      const ColliderProxy* a = PartOf(*manifold->getBody0(), point.m_index0);
      const ColliderProxy* b = PartOf(*manifold->getBody1(), point.m_index1);
      if (a && b && (Listens(*a, kCollisionCallbacks) || Listens(*b, kCollisionCallbacks))) {
        // Bullet's normal points from its second object to its first. When `Note` swaps the two,
        // as for ids 9 and 4, the vectors must be turned round to fit `first`.
        const float side = a->id < b->id ? 1 : -1;
        Pair& pair = Note(*a, *b);
        pair.relativeVelocity = (ApproachVelocity(*b) - ApproachVelocity(*a)) * side;
        pair.point = FromBullet(point.getPositionWorldOnB());
        pair.normal = FromBullet(point.m_normalWorldOnB) * side;
      }
      // The first point that counts speaks for the whole manifold; the others would only note the
      // same pair again.
      break;
    }
  }
}

void Contacts::FindOverlaps(const ColliderProxy& mover, const ColliderTree& tree) {
  tree.ForEachIn(mover.bounds, [&](const ColliderProxy& other) {
    if (other.moved && other.id < mover.id) return;  // That one has asked already.
    // Two colliders with neither a body nor a character between them make no trigger contact, even
    // if one is moved.
    if (!(mover.body || mover.character || other.body || other.character)) return;
    if (!Listens(mover, kTriggerCallbacks) && !Listens(other, kTriggerCallbacks)) return;
    if (mover.Meets(other) && mover.IsWithin(0, other)) Note(mover, other);
  });
}

// Walks two lists sorted by key side by side. With old keys 2 and 5 and found keys 5, 5 and 7,
// pair 2 is carried over, 5 stays, its double is dropped and 7 enters.
void Contacts::Compare() {
  std::ranges::sort(found_, {}, &Pair::key);
  // These exits have been reported. If they stayed, a pair that meets again would begin with a
  // stay instead of an enter.
  std::erase_if(pairs_, [](const Pair& old) { return old.phase == Phase::kExit; });
  next_.clear();
  auto old = pairs_.begin();
  for (Pair& pair : found_) {
    if (!next_.empty() && next_.back().key == pair.key) continue;
    while (old != pairs_.end() && old->key < pair.key) CarryOver(*old++);
    if (old != pairs_.end() && old->key == pair.key) {
      pair.phase = Phase::kStay;
      ++old;
    }
    next_.push_back(pair);
  }
  while (old != pairs_.end()) CarryOver(*old++);
  pairs_.swap(next_);
  found_.clear();
}

// A pair that is no longer live is dropped without an exit. Otherwise the point and normal of the
// last contact are kept, and only the velocity is taken afresh.
void Contacts::CarryOver(const Pair& old) {
  if (!old.Live()) return;
  Pair& pair = next_.emplace_back(old);
  pair.phase = old.StillTouching() ? Phase::kStay : Phase::kExit;
  pair.relativeVelocity = ApproachVelocity(*ColliderProxy::Of(old.second)) -
                          ApproachVelocity(*ColliderProxy::Of(old.first));
}

void Contacts::Report() {
  for (const Pair& pair : pairs_) {
    // A callback for an earlier pair may have disabled one of these.
    if (!pair.Live()) continue;
    // The second side hears of the contact even if the first disables itself in answer.
    Collider& first = *pair.first;
    Collider& second = *pair.second;
    Tell(pair, first, second, 1);
    Tell(pair, second, first, -1);
  }
}

void Contacts::Tell(const Pair& pair, Collider& own, Collider& other, float side) {
  const auto phase = static_cast<size_t>(pair.phase);
  const auto tell = [&](Object& listener) {
    // Asked again for each listener, since the one before may have destroyed either collider.
    if (own.destroyed() || other.destroyed() || !listener.activeInHierarchy()) return;
    if (pair.trigger) {
      listener.Dispatch(kTriggerCallbacks[phase],
                        [&](Component& component) { (component.*kTriggerMethods[phase])(other); });
    } else {
      listener.Dispatch(kCollisionCallbacks[phase], [&](Component& component) {
        (component.*kCollisionMethods[phase])(
            {other, pair.relativeVelocity * side, pair.point, pair.normal * side});
      });
    }
  };
  const ColliderProxy* proxy = ColliderProxy::Of(&own);
  // Looked up before the first call, which may take the proxy away.
  Object* bodyObject = proxy && proxy->body ? &proxy->body->object() : nullptr;
  tell(own.object());
  if (bodyObject && bodyObject != &own.object()) tell(*bodyObject);
}

}  // namespace lodestone
