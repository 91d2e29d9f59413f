#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace lodestone {

class LookingGlassObject;
class Rigidbody;
class ScanObjectReveal;

/// What the player can do with an object. Flags: content writes one name or a list of them.
enum class WorldObjectType {
  kInvalid = 0,
  kScanable = 1,
  kLookGlass = 2,
  kTK = 4,
  kGUI = 8,
  kGeneric = 16,
  kInteractive = 32,
};

constexpr WorldObjectType operator|(WorldObjectType a, WorldObjectType b) {
  return static_cast<WorldObjectType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(WorldObjectType type, WorldObjectType flag) {
  return (static_cast<int>(type) & static_cast<int>(flag)) != 0;
}

/// An object together with its kind. `PlayerInput` owns the only two: what the player looks at and
/// what the player acts on.
class WorldObject {
 public:
  explicit WorldObject(std::string name) : ObjectName(std::move(name)) {}

  /// A missing object empties the record. A component link is only renewed by a type that has its
  /// flag, so consult a link only when the type says so.
  void SetObject(Object* object, WorldObjectType type);
  void Clear() { SetObject(nullptr, WorldObjectType::kInvalid); }

  bool IsScanable() const { return HasFlag(objType, WorldObjectType::kScanable); }
  bool IsLookGlass() const { return HasFlag(objType, WorldObjectType::kLookGlass); }
  bool IsGUI() const { return HasFlag(objType, WorldObjectType::kGUI); }
  bool IsInteractive() const { return HasFlag(objType, WorldObjectType::kInteractive); }
  /// Telekinesis also needs a rigid body to move.
  bool IsTK() const { return HasFlag(objType, WorldObjectType::kTK) && body; }
  bool IsNull() const { return objType == WorldObjectType::kInvalid; }

  WorldObjectType Type() const { return objType; }
  void SetType(WorldObjectType type) { objType = type; }
  Handle<Object> GO() const { return gameObject; }
  Handle<Object> Transform() const { return transform; }
  Handle<Rigidbody> Body() const { return body; }
  Handle<lodestone::LookingGlassObject> LookingGlassObject() const { return lookObj; }
  Handle<ScanObjectReveal> ScanObject() const { return scanObj; }
  /// The object's name, or "None".
  std::string_view Name() const;

  Handle<Object> gameObject;
  /// The record's own name.
  std::string ObjectName;

 private:
  WorldObjectType objType = WorldObjectType::kInvalid;
  Handle<Rigidbody> body;
  Handle<Object> transform;
  Handle<lodestone::LookingGlassObject> lookObj;
  Handle<ScanObjectReveal> scanObj;
};

}  // namespace lodestone
