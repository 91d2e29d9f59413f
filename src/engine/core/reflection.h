#pragma once

// One table per type says what content can reach: fields, methods and enumerations.
//
//   class Gate final : public ComponentWithCheckPoint {
//    public:
//     static void Describe(Type<Gate>& type);
//     ...
//
//   LODESTONE_REGISTER(Gate);  // in gate.cpp
//   void Gate::Describe(Type<Gate>& type) {
//     type.Enum<Mode>({{"kSlide", Mode::kSlide}, {"kSwing", Mode::kSwing}});
//     type.Field("TriggerOnce", &Gate::TriggerOnce);
//     type.Method("Trigger", &Gate::Trigger);
//   }

#include <functional>
#include <memory>
#include <span>
#include <tuple>

#include "engine/core/codec.h"
#include "engine/core/routine.h"

namespace lodestone {

class Asset;
class Component;
template <class T>
class Type;

/// An authored field. `instance` is the address of the most derived object: `InstanceOf(x)`.
class FieldInfo {
 public:
  explicit FieldInfo(std::string_view fieldName) : name(fieldName) {}
  virtual ~FieldInfo() = default;

  virtual void Read(void* instance, const Node& node, Reader& reader) const = 0;
  virtual void Copy(void* to, const void* from, const CopyMap& copies) const = 0;
  // The three below serve fields of a `ValueType`; others give an empty value, false and an error.
  virtual Value Get(const void* instance) const = 0;
  virtual bool Set(void* instance, const Value& value) const = 0;
  /// Reads `node` as a value for this field without storing it.
  virtual Value Parse(const Node& node, Reader& reader) const = 0;

  const std::string_view name;
};

/// A method that content and messages call by name. Several may share a name.
class MethodInfo {
 public:
  MethodInfo(std::string_view methodName, size_t parameters, size_t textParameters = 0)
      : name(methodName), arity(parameters), textArity(textParameters) {}
  virtual ~MethodInfo() = default;

  /// Gives the result, or nothing when the arguments do not fit. Surplus arguments are ignored.
  /// A method that returns a `Routine` is started under its own name.
  virtual std::optional<Value> Call(void* instance, std::span<const Value> arguments) const = 0;
  /// Reads `node` as the argument at `index`, which is below `arity`.
  virtual Value ParseArgument(size_t index, const Node& node, Reader& reader) const = 0;
  /// How well `argument` suits the parameter at `index`, which is below `arity`: -1 not at all,
  /// 0 once converted (a number for a bool, nothing for a pointer), 1 as it is.
  virtual int Suits(size_t index, const Value& argument) const = 0;
  /// The same for a whole call, summed: -1 when one argument does not suit, or too few are given.
  int Fit(std::span<const Value> arguments) const;

  const std::string_view name;
  const size_t arity;
  /// The parameters that take text, as which any written scalar can be read.
  const size_t textArity;
};

/// The kinds of `arguments`, as "(text, number)", for a message that says what fits nothing.
std::string ArgumentKinds(std::span<const Value> arguments);

/// Reads written arguments for the first of `methods` that takes them all, and gives it; null
/// when there are no methods. `read(method, index)` reads one argument, and throws a
/// `ContentError` when that method cannot take it. When none can, throws the mistake made
/// furthest into the arguments, which is the one that tells most.
template <class Read>
const MethodInfo* ReadForOverload(std::span<const MethodInfo* const> methods, size_t count,
                                  Read&& read) {
  std::optional<ContentError> furthest;
  size_t reached = 0;
  for (const MethodInfo* method : methods) {
    size_t index = 0;
    try {
      for (; index < count; ++index) read(*method, index);
      return method;
    } catch (const ContentError& error) {
      if (furthest && index <= reached) continue;
      furthest = error;
      reached = index;
    }
  }
  if (furthest) throw *furthest;
  return nullptr;
}

template <class T>
void* InstanceOf(T& object) {
  if constexpr (std::is_polymorphic_v<T>) {
    return dynamic_cast<void*>(&object);
  } else {
    return &object;
  }
}

class TypeInfo {
 public:
  /// Registered types only; null when there is none.
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(const std::type_info& type);
  static std::span<const TypeInfo* const> All();

  const FieldInfo* FindField(std::string_view fieldName) const;
  /// Of the methods of this name that `arguments` fit, the one with the most parameters (surplus
  /// arguments are ignored), then the one that they suit best, then the first listed. Null when
  /// they fit none.
  const MethodInfo* FindMethod(std::string_view methodName,
                               std::span<const Value> arguments = {}) const;
  /// The methods of this name with `arity` parameters, in the order in which written arguments
  /// are tried on them: those that take text last, since they can read any scalar.
  std::vector<const MethodInfo*> Overloads(std::string_view methodName, size_t arity) const;
  bool HasMethod(std::string_view methodName) const;
  /// Reads a map of fields; an unknown key is an error.
  void ReadFields(void* instance, const Node& map, Reader& reader) const;
  void CopyFields(void* to, const void* from, const CopyMap& copies) const;

  std::string_view name = "this value";
  const std::type_info* cppType = nullptr;
  std::vector<std::unique_ptr<FieldInfo>> fields;
  std::vector<std::unique_ptr<MethodInfo>> methods;
  /// Set for concrete entities: components, assets, state-machine actions.
  std::unique_ptr<Entity> (*create)() = nullptr;
  /// Reads a whole instance: its own `Read` if it has one, otherwise its fields.
  void (*read)(void* instance, const Node& node, Reader& reader) = nullptr;

  // Components.
  bool isComponent = false;
  bool wakesFirst = false;
  uint32_t callbacks = 0;  ///< The `Callback` bits that the type overrides.

  // Assets: see engine/content/asset.h.
  bool isAsset = false;
  std::string_view folder;
  std::unique_ptr<Entity> (*decode)(std::string_view bytes) = nullptr;
  std::unique_ptr<Entity> (*builtin)(std::string_view name) = nullptr;
};

/// The table of `T`, built on first use.
template <class T>
const TypeInfo& TypeOf();

namespace detail {

void RegisterType(const TypeInfo& type, std::string_view name);
void StartByName(Component& owner, std::string_view name, Routine routine);
/// Also gives the type the field "enabled" and the method "SetEnabled".
void MarkComponent(TypeInfo& info, uint32_t callbacks, Component& (*asComponent)(void*));
template <class T>
uint32_t OverriddenCallbacks();  // In component.h.

template <class V>
Value ParseValue(const Node& node, Reader& reader) {
  if constexpr (std::is_pointer_v<V>) {
    return ParseValue<Handle<std::remove_pointer_t<V>>>(node, reader);
  } else if constexpr (ValueType<V>) {
    V value{};
    ReadField(node, reader, value);
    return ToValue(value);
  } else {
    node.Fail("this field cannot be given a single value");
  }
}

/// What fields and properties of type `V` share.
template <class V>
class TypedField : public FieldInfo {
 public:
  using FieldInfo::FieldInfo;
  Value Parse(const Node& node, Reader& reader) const final { return ParseValue<V>(node, reader); }
};

/// A data member. It is a template of the value type alone, to keep compile times down.
template <class V>
class MemberField final : public TypedField<V> {
 public:
  struct Erased {};
  using Member = char Erased::*;
  using Locate = void* (*)(void* instance, Member member);

  MemberField(std::string_view fieldName, Locate locate, Member member)
      : TypedField<V>(fieldName), locate_(locate), member_(member) {}

  void Read(void* instance, const Node& node, Reader& reader) const override {
    ReadField(node, reader, At(instance));
  }
  void Copy(void* to, const void* from, const CopyMap& copies) const override {
    CopyField<V>(At(to), At(from), copies);
  }
  Value Get([[maybe_unused]] const void* instance) const override {
    if constexpr (ValueType<V>) return ToValue(At(instance));
    return {};
  }
  bool Set([[maybe_unused]] void* instance, [[maybe_unused]] const Value& value) const override {
    if constexpr (ValueType<V>) {
      if (std::optional<V> converted = FromValue<V>(value)) {
        At(instance) = std::move(*converted);
        return true;
      }
    }
    return false;
  }

 private:
  V& At(const void* instance) const {
    return *static_cast<V*>(locate_(const_cast<void*>(instance), member_));
  }

  Locate locate_;
  Member member_;
};

template <class V>
using Stored = std::conditional_t<std::is_pointer_v<V>, Handle<std::remove_pointer_t<V>>, V>;

template <class T, class Getter, class Setter>
class PropertyField final
    : public TypedField<Stored<std::remove_cvref_t<std::invoke_result_t<Getter, T&>>>> {
  using V = Stored<std::remove_cvref_t<std::invoke_result_t<Getter, T&>>>;

 public:
  PropertyField(std::string_view fieldName, Getter getter, Setter setter)
      : TypedField<V>(fieldName), getter_(getter), setter_(setter) {}

  void Read(void* instance, const Node& node, Reader& reader) const override {
    V value = Load(instance);
    ReadField(node, reader, value);
    Store(instance, std::move(value));
  }
  void Copy(void* to, const void* from, const CopyMap& copies) const override {
    V value{};
    CopyField<V>(value, Load(from), copies);
    Store(to, std::move(value));
  }
  Value Get([[maybe_unused]] const void* instance) const override {
    if constexpr (ValueType<V>) return ToValue(Load(instance));
    return {};
  }
  bool Set([[maybe_unused]] void* instance, [[maybe_unused]] const Value& value) const override {
    if constexpr (ValueType<V>) {
      if (std::optional<V> converted = FromValue<V>(value)) {
        Store(instance, std::move(*converted));
        return true;
      }
    }
    return false;
  }

 private:
  V Load(const void* instance) const {
    return std::invoke(getter_, *static_cast<T*>(const_cast<void*>(instance)));
  }
  // NOLINTNEXTLINE(performance-unnecessary-value-param): some setters keep the value.
  void Store(void* instance, V value) const {
    std::invoke(setter_, *static_cast<T*>(instance), std::move(value));
  }

  Getter getter_;
  Setter setter_;
};

/// How a parameter of type `P` is held between a `Value` and the call.
template <class P, class Bare = std::remove_cvref_t<P>>
struct Parameter {
  using Held = std::conditional_t<std::same_as<Bare, std::string_view>, std::string, Bare>;
  static bool Usable(const std::optional<Held>& held) { return held.has_value(); }
  static Held& Pass(Held& held) { return held; }
};
template <class P, std::derived_from<Entity> Bare>
struct Parameter<P, Bare> {
  using Held = Bare*;
  static bool Usable(const std::optional<Held>& held) { return held && *held; }
  static Bare& Pass(Held held) { return *held; }
};

template <class P>
int SuitsParameter(const Value& argument) {
  using Held = typename Parameter<P>::Held;
  if (!Parameter<P>::Usable(FromValue<Held>(argument))) return -1;
  return argument.index() == Value(ToValue(Held{})).index() ? 1 : 0;
}

template <class T, class Function, class Result, class... Params>
class BoundMethod final : public MethodInfo {
 public:
  BoundMethod(std::string_view methodName, Function function)
      : MethodInfo(methodName, sizeof...(Params),
                   (0 + ... + std::same_as<typename Parameter<Params>::Held, std::string>)),
        function_(function) {}

  std::optional<Value> Call(void* instance, std::span<const Value> arguments) const override {
    if (arguments.size() < arity) return std::nullopt;
    return Unpack(*static_cast<T*>(instance), arguments, std::index_sequence_for<Params...>());
  }
  Value ParseArgument(size_t index, const Node& node, Reader& reader) const override {
    using Parse = Value (*)(const Node&, Reader&);
    constexpr Parse kParsers[] = {&ParseValue<typename Parameter<Params>::Held>..., nullptr};
    return kParsers[index](node, reader);
  }
  int Suits(size_t index, const Value& argument) const override {
    using Judge = int (*)(const Value&);
    constexpr Judge kJudges[] = {&SuitsParameter<Params>..., nullptr};
    return kJudges[index](argument);
  }

 private:
  template <size_t... I>
  std::optional<Value> Unpack(T& self, [[maybe_unused]] std::span<const Value> arguments,
                              std::index_sequence<I...>) const {
    [[maybe_unused]] std::tuple<std::optional<typename Parameter<Params>::Held>...> held{
        FromValue<typename Parameter<Params>::Held>(arguments[I])...};
    if (!(Parameter<Params>::Usable(std::get<I>(held)) && ...)) return std::nullopt;
    const auto call = [&]() -> Result {
      if constexpr (std::is_member_function_pointer_v<Function>) {
        return std::invoke(function_, self, Parameter<Params>::Pass(*std::get<I>(held))...);
      } else {
        return function_(Parameter<Params>::Pass(*std::get<I>(held))...);
      }
    };
    if constexpr (std::same_as<Result, Routine>) {
      StartByName(self, name, call());
    } else if constexpr (ValueType<std::remove_cvref_t<Result>>) {
      return ToValue(call());
    } else if constexpr (std::same_as<std::remove_cvref_t<Result>, std::string_view>) {
      return std::string(call());  // A view would not outlive the call.
    } else {
      call();
    }
    return Value();
  }

  Function function_;
};

}  // namespace detail

/// Fills the table of `T`. Names must be string literals. A class lists the members it inherits
/// too; a base with many declares `template <class T> static void DescribeBase(Type<T>&)`.
template <class T>
class Type {
 public:
  explicit Type(TypeInfo& info) : info_(info) {}

  template <class V, class Owner>
  void Field(std::string_view name, V Owner::*member) {
    using Concrete = detail::MemberField<V>;
    using Erased = typename Concrete::Member;
    const auto locate = [](void* instance, Erased erased) -> void* {
      return &(static_cast<T*>(instance)->*reinterpret_cast<V Owner::*>(erased));
    };
    Add(new Concrete(name, locate, reinterpret_cast<Erased>(member)));
  }

  /// A field behind a getter and a setter. The setter also runs while the scene is still being
  /// built, before `Awake`, when other components may not have their fields yet.
  template <class Getter, class Setter>
  void Property(std::string_view name, Getter getter, Setter setter) {
    Add(new detail::PropertyField<T, Getter, Setter>(name, getter, setter));
  }

  /// Parameters are value types, `std::string_view`, or pointers or references to entities.
  template <class Result, class Owner, class... Params>
  void Method(std::string_view name, Result (Owner::*method)(Params...)) {
    Add(new detail::BoundMethod<T, decltype(method), Result, Params...>(name, method));
  }
  template <class Result, class Owner, class... Params>
  void Method(std::string_view name, Result (Owner::*method)(Params...) const) {
    Add(new detail::BoundMethod<T, decltype(method), Result, Params...>(name, method));
  }
  template <class Result, class... Params>
  void Method(std::string_view name, Result (*function)(Params...)) {
    Add(new detail::BoundMethod<T, decltype(function), Result, Params...>(name, function));
  }

  /// Names the members of an enumeration, for every type that uses it.
  template <class E>
  void Enum(std::initializer_list<std::pair<std::string_view, E>> members) {
    std::vector<detail::EnumEntry> entries;
    for (const auto& [name, value] : members) entries.push_back({name, static_cast<int>(value)});
    detail::DeclareEnum(typeid(E), std::move(entries));
  }

  /// For the engine's components: wakes before all others, whose `Awake` may then rely on it.
  void WakeFirst() { info_.wakesFirst = true; }
  /// For assets: the content folder that holds this kind, such as "materials".
  void Folder(std::string_view folder) { info_.folder = folder; }

 private:
  void Add(FieldInfo* field) { info_.fields.emplace_back(field); }
  void Add(MethodInfo* method) { info_.methods.emplace_back(method); }

  TypeInfo& info_;
};

namespace detail {
template <class T>
concept Described = requires(Type<T>& type) {
  T::Describe(type);
};
template <class T>
concept ReadsItself = requires(T& value, const Node& node, Reader& reader) {
  value.Read(node, reader);
};

template <class T>
TypeInfo BuildType() {
  TypeInfo info;
  info.cppType = &typeid(T);
  if constexpr (std::derived_from<T, Entity> && std::is_default_constructible_v<T>) {
    info.create = []() -> std::unique_ptr<Entity> { return std::make_unique<T>(); };
  }
  info.read = [](void* instance, const Node& node, Reader& reader) {
    if constexpr (ReadsItself<T>) {
      static_cast<T*>(instance)->Read(node, reader);
    } else {
      TypeOf<T>().ReadFields(instance, node, reader);
    }
  };
  if constexpr (std::derived_from<T, Component>) {
    MarkComponent(info, OverriddenCallbacks<T>(),
                  [](void* instance) -> Component& { return *static_cast<T*>(instance); });
  }
  if constexpr (requires { typename T::AssetTag; }) {
    info.isAsset = true;
    if constexpr (requires { T::Decode(std::string_view()); }) {
      info.decode = [](std::string_view bytes) -> std::unique_ptr<Entity> {
        return T::Decode(bytes);
      };
    }
    if constexpr (requires { T::Builtin(std::string_view()); }) {
      info.builtin = [](std::string_view name) -> std::unique_ptr<Entity> {
        return T::Builtin(name);
      };
    }
  }
  if constexpr (Described<T>) {
    Type<T> type(info);
    T::Describe(type);
  }
  return info;
}
}  // namespace detail

template <class T>
const TypeInfo& TypeOf() {
  static TypeInfo info = detail::BuildType<T>();
  return info;
}

/// A plain struct with `Describe` is read as a map of its fields.
template <class T>
requires(detail::Described<T> && !detail::ReadsItself<T>) struct Codec<T> {
  static void Read(const Node& node, Reader& reader, T& out) {
    TypeOf<T>().ReadFields(&out, node, reader);
  }
  static void Copy(T& to, const T& from, const CopyMap& copies) {
    TypeOf<T>().CopyFields(&to, &from, copies);
  }
};

}  // namespace lodestone

/// Makes a component, asset or action known to content under its class name. Once, in its .cpp.
#define LODESTONE_REGISTER(Class)                         \
  [[maybe_unused]] static const bool kRegistered##Class = \
      (::lodestone::detail::RegisterType(::lodestone::TypeOf<Class>(), #Class), true)
