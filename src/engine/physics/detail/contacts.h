#pragma once

#include <vector>

#include "engine/physics/detail/collider_tree.h"

namespace lodestone {

/// The pairs of colliders that touch, and the callbacks that follow from them. A pair is looked at
/// again only when one of its sides has moved, and is not kept at all when nobody listens.
class Contacts {
 public:
  /// Notes the collisions that Bullet has just solved.
  void FindCollisions(btDispatcher& dispatcher);
  /// Notes the trigger contacts of a collider that has moved with those in `tree`.
  void FindOverlaps(const ColliderProxy& mover, const ColliderTree& tree);
  /// Compares what was noted with the pairs of the last step.
  void Compare();
  /// Calls the components, which may change anything.
  void Report();

 private:
  enum class Phase { kEnter, kStay, kExit };

  struct Pair {
    /// The ids of `first` and `second`, the lower one in the upper half.
    uint64_t key;
    Handle<Collider> first, second;
    bool trigger;
    Phase phase = Phase::kEnter;
    // As `first` sees them.
    Vec3 relativeVelocity, point, normal;

    /// Neither side has been disabled since the two met.
    bool Live() const;
    bool StillTouching() const;
  };

  Pair& Note(const ColliderProxy& a, const ColliderProxy& b);
  void CarryOver(const Pair& old);
  static void Tell(const Pair& pair, Collider& own, Collider& other, float side);

  /// In order of their keys.
  std::vector<Pair> pairs_;
  std::vector<Pair> found_;
  std::vector<Pair> next_;
};

}  // namespace lodestone
