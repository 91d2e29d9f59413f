#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"

namespace lodestone {

/// One component's saved state. Each kind of component uses fixed slots of its own choosing.
struct ComponentCheckPointData {
  enum Limits { kMaxFloat = 12, kMaxInt = 12, kMaxBool = 6 };

  ComponentCheckPointData() = default;
  explicit ComponentCheckPointData(std::string_view componentName);
  friend bool operator==(const ComponentCheckPointData&, const ComponentCheckPointData&) = default;

  /// Three float slots from `firstSlot`.
  Vec3 GetVector(size_t firstSlot) const;
  void SetVector(size_t firstSlot, Vec3 vector);
  /// The enumerator in an int slot; nothing when it lies outside 0..`last`.
  template <class Enum>
  std::optional<Enum> GetEnum(size_t slot, Enum last) const {
    if (intData[slot] < 0 || intData[slot] > static_cast<int>(last)) return std::nullopt;
    return static_cast<Enum>(intData[slot]);
  }

  /// The hash of the component's type name.
  int32_t uid = 0;
  std::array<float, kMaxFloat> floatData{};
  std::array<int32_t, kMaxInt> intData{};
  std::array<bool, kMaxBool> boolData{};
};

/// A component that keeps state of its own across checkpoints.
class ComponentWithCheckPoint : public Component {
 public:
  virtual void CheckPointSave(ComponentCheckPointData& data) = 0;
  /// Runs after the object's pose, flags and animation are back, possibly before `Awake` or
  /// `Start`. `data` is null when the checkpoint holds nothing for this type. It comes from a file:
  /// its floats are finite, but check any index or enumerator.
  virtual void CheckPointLoad(const ComponentCheckPointData* data) = 0;
};

}  // namespace lodestone
