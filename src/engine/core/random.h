#pragma once

#include <cstdint>
#include <iterator>

#include "engine/core/math.h"

namespace lodestone {

/// A small generator that gives the same numbers for a seed on every platform.
class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 0) : state_(seed) {}

  uint32_t Next();
  /// In [0, 1).
  float Value();
  float Range(float low, float high) { return low + (high - low) * Value(); }
  /// From `low` up to but not including `high`; `low` when there is no such number.
  int Range(int low, int high);
  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();
  Vec3 OnUnitSphere();
  Quat Rotation();

  /// One element, or a default-constructed one (a null handle) from an empty list.
  template <class List>
  typename List::value_type Pick(const List& list) {
    if (std::empty(list)) return {};
    return list[Range(0, static_cast<int>(std::size(list)))];
  }

 private:
  uint64_t state_;
};

/// The game's stream, seeded by the engine: `Random().Range(0.25f, 0.5f)`.
RandomStream& Random();

}  // namespace lodestone
