#pragma once

#include "engine/content/asset.h"

namespace lodestone {

/// How a surface grips and bounces. Content names a file under "physics" or writes it in place:
/// `material: {staticFriction: 0.1, dynamicFriction: 0.1}`.
class PhysicsMaterial final : public Asset {
 public:
  /// Of a collider without a material.
  static constexpr float kDefaultFriction = 0.6f;

  static void Describe(Type<PhysicsMaterial>& type);

  /// For characters that stand on the surface; bodies do not use it.
  float staticFriction = kDefaultFriction;
  /// Two surfaces rub with the geometric mean of their frictions.
  float dynamicFriction = kDefaultFriction;
  /// 0..1. Of two surfaces, the livelier decides.
  float bounciness = 0;
};

}  // namespace lodestone
