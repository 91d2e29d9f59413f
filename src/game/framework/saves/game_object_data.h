#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/component_with_check_point.h"

namespace lodestone {

struct SerializableVector3 {
  void Set(Vec3 vector) { *this = {vector.x, vector.y, vector.z}; }
  Vec3 Init() const { return {X, Y, Z}; }
  friend bool operator==(const SerializableVector3&, const SerializableVector3&) = default;

  float X = 0, Y = 0, Z = 0;
};

struct SerializableQuat {
  void Set(Quat rotation) { *this = {rotation.x, rotation.y, rotation.z, rotation.w}; }
  Quat Init() const { return {W, X, Y, Z}; }
  friend bool operator==(const SerializableQuat&, const SerializableQuat&) = default;

  float X = 0, Y = 0, Z = 0, W = 1;
};

/// One animator parameter, in the member that suits its type.
struct AnimatorStateValue {
  friend bool operator==(const AnimatorStateValue&, const AnimatorStateValue&) = default;

  int32_t ival = 0;
  bool bval = false;
  float fval = 0;
};

/// The captured state of one scene object.
struct GameObjectData {
  /// Identifies an object from one run to the next, by its own and its ancestors' names. Namesakes
  /// under namesake parents share it. That of the player and of its parent ignores the ancestors.
  static int32_t CalcHashCode(const Object& object);
  static std::string GetGameObjectPath(const Object& object) { return object.path(); }

  GameObjectData() = default;
  explicit GameObjectData(const Object& object);
  friend bool operator==(const GameObjectData&, const GameObjectData&) = default;

  /// An object whose components have changed since the capture gets back its pose only.
  void Restore(Object& object) const;
  ComponentCheckPointData& AddComponent(std::string_view typeName);
  /// The first record for that type, or null.
  const ComponentCheckPointData* GetComponent(std::string_view typeName) const;

  std::string name;
  int32_t uid = 0;
  std::string ParentName;
  SerializableVector3 localPosition;
  SerializableQuat localRotation;
  SerializableVector3 scale;
  SerializableVector3 parentPos;
  SerializableQuat parentRot;
  bool parented = false;
  /// The active flag; the enabled flags of the colliders, the mesh renderer and the behaviours;
  /// and, with a legacy animation, whether that is enabled and whether it plays.
  std::vector<bool> componentsEnabled;
  /// The animator's normalised time, or without an animator the legacy animation's time.
  float animationTime = 0;
  std::string animationName;
  float pathDistance = 0;
  int32_t animStateHash = 0;
  std::optional<std::vector<AnimatorStateValue>> animatorStateParams;
  std::vector<ComponentCheckPointData> componentData;
};

}  // namespace lodestone
