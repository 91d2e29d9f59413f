#pragma once

#include "engine/core/component.h"

namespace lodestone {

/// A surface that turns the artifact into a ledge, a blocker or a dagger when it hits. A ledge or a
/// blocker becomes a child of this object, and so takes on its rotation and scale.
class ArtifactHit : public Component {
 public:
  enum class Type { kLedgeHit, kDoorBlocker, kDagger, kPlayerTriggersDaggerMove };

  static void Describe(lodestone::Type<ArtifactHit>& type);

  void setWallActive(bool b) { activeWall = b; }

  Type HitType = Type::kLedgeHit;
  bool activeWall = true;

 protected:
  template <class T>
  static void DescribeBase(lodestone::Type<T>& type);

 private:
  void OnCollisionEnter(const Collision& hit) override;
};

/// The same surface, named for what it does by default.
class LedgeHit final : public ArtifactHit {
 public:
  static void Describe(lodestone::Type<LedgeHit>& type);
};

}  // namespace lodestone
