#pragma once

// The kinds of field that actions have, beside the plain ones that components have too.

#include <functional>
#include <string>

#include "engine/core/component.h"

namespace lodestone {

class StateMachine;

/// A value written in place, or one fetched each time it is used: `var(NAME)`, `tag(TAG)`,
/// `find(NAME_OR_PATH)` or `any(ComponentType)`.
class Operand {
 public:
  using LiteralParser = std::function<Value(const Node&, Reader&)>;

  /// Content gave nothing, and there is no default.
  bool isNone() const { return source_ == Source::kNone; }
  /// Written in place, so known as soon as it is read.
  bool isLiteral() const { return source_ == Source::kLiteral; }
  Value value() const;
  /// The type that `any` looks for; otherwise null.
  const TypeInfo* soughtType() const { return type_; }

  /// A literal's kind shows in how it is written.
  void Read(const Node& node, Reader& reader);
  /// A variable must be of a kind that converts to that of `like`, unless that is empty.
  void ReadAs(const Node& node, Reader& reader, const LiteralParser& parse, const Value& like = {});
  void CopyFrom(const Operand& other, const CopyMap& copies);

 protected:
  void SetLiteral(Value literal);
  void ReadVariable(const Node& node, Reader& reader, const Value& like);
  void Store(const Value& value) const;

 private:
  enum class Source { kNone, kLiteral, kVariable, kTag, kFind, kAny };

  Entity* LookUp() const;

  Source source_ = Source::kNone;
  Value literal_;
  std::string name_;
  const TypeInfo* type_ = nullptr;
  Handle<StateMachine> machine_;
  mutable Handle<Entity> found_;
};

/// An input of an action: `Param<float> seconds = 1.0f;`, or with no default, `Param<int> count;`.
template <ValueType T>
class Param : public Operand {
 public:
  Param() = default;
  Param(const T& initial) { SetLiteral(ToValue(initial)); }

  /// `T()` when none.
  T Get() const { return FromValue<T>(value()).value_or(T()); }

  void Read(const Node& node, Reader& reader) {
    ReadAs(node, reader, &detail::ParseValue<T>, ToValue(T()));
  }
};

/// An input that names an object, a component or an asset. An object found at run time stands for
/// its component of type `T`, and a component for its object.
template <class T>
class Target : public Operand {
 public:
  /// Null when none, gone or not found.
  T* Get() const {
    Entity* entity = FromValue<Entity*>(value()).value_or(nullptr);
    if (T* exact = dynamic_cast<T*>(entity)) return exact;
    auto* component = dynamic_cast<Component*>(entity);
    Object* object = component ? &component->object() : dynamic_cast<Object*>(entity);
    if constexpr (std::same_as<T, Object>) {
      return object;
    } else {
      return object ? object->GetComponent<T>() : nullptr;
    }
  }

  void Read(const Node& node, Reader& reader) {
    ReadAs(node, reader, &detail::ParseValue<Handle<T>>, Handle<Entity>());
  }
};

/// A variable that an action writes, given as `NAME` or `var(NAME)`. With `T` `Value`, of any kind.
template <class T>
class Output : public Operand {
 public:
  /// Does nothing when none.
  void Set(const T& result) const { Store(AsValue(result)); }

  void Read(const Node& node, Reader& reader) {
    if (!node.isNull()) ReadVariable(node, reader, AsValue(T()));
  }

 private:
  static Value AsValue(const T& from) {
    if constexpr (std::same_as<T, Value>) {
      return from;
    } else {
      return ToValue(from);
    }
  }
};

/// An event that an action sends to its own machine, which must listen for it or have a state of
/// that name. An empty one sends nothing.
struct ActionEvent {
  void Read(const Node& node, Reader& reader);

  std::string name;
};

}  // namespace lodestone
