#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace lodestone {

/// Something on an object that can be driven by name: `position`, `rotation` or `scale` (local;
/// whole, or one axis as in `position.y`), `active`, `Type.enabled`, `Type.field`, or
/// `Type.Method(name)`, which is called with that name and the value.
class Channel {
 public:
  /// Fails `where` when `text` names nothing.
  static Channel Parse(std::string_view text, const Node& where);
  void Read(const Node& node, Reader&) { *this = Parse(node.AsString(), node); }
  /// Reads a value of the kind that this channel takes.
  Value ParseValue(const Node& node, Reader& reader) const;

  /// The object itself or its component; null when it has none of the channel's type.
  Entity* Bind(Object& object) const;
  // `target` comes from `Bind`.
  /// Empty for a method.
  Value Get(Entity& target) const;
  /// False when the channel is a method, and none of that name takes the value.
  bool Set(Entity& target, const Value& value) const;
  /// Empty unless the channel is a method.
  std::string_view methodName() const { return method_ ? method_->name : ""; }
  /// `Mix`, except that rotations take the shortest way round.
  Value Blend(const Value& from, const Value& to, float weight) const;

  friend bool operator==(const Channel&, const Channel&) = default;

 private:
  enum class Kind { kPosition, kRotation, kScale, kActive, kField, kMethod };
  static constexpr int kAllAxes = -1;

  /// The methods of this name that the channel can call: those that take the name first.
  std::vector<const MethodInfo*> Methods(std::string_view name) const;
  /// Reads the value as the first of those methods can take it.
  Value ParseForMethod(const Node& node, Reader& reader) const;
  Vec3 GetVector(const Object& object) const;
  void SetVector(Object& object, const Value& value) const;

  Kind kind_ = Kind::kPosition;
  int axis_ = kAllAxes;
  const TypeInfo* type_ = nullptr;
  const FieldInfo* field_ = nullptr;
  const MethodInfo* method_ = nullptr;
  std::string argument_;
};

/// Interpolates floats, vectors, rotations and colours. Any other value jumps at a weight of 1.
Value Mix(const Value& from, const Value& to, float weight);

/// A value whose kind shows in how it is written: `true`, `3`, `1.5`, `[x, y, z]`, `"#rrggbb"`,
/// `{rotation: [x, y, z]}`, `{object: PATH}`, or else a text.
Value ParseLiteral(const Node& node, Reader& reader);

}  // namespace lodestone
