/*
 * Holds the registry of described types and finds their fields and methods by name at run time.
 * RegisterType files a table under its name and its C++ type, and the two Find functions read
 * those maps. MarkComponent gives component tables a shared switch that goes through
 * Component::SetEnabled. FindMethod ranks overloads for values already in hand, using Fit, while
 * Overloads orders them for arguments still to be read.
 */
#include "engine/core/reflection.h"

#include <cstdlib>
#include <typeindex>

#include "engine/core/component.h"

namespace lodestone {
namespace {

/// Filled before `main`, and only read afterwards.
struct Registry {
  std::vector<const TypeInfo*> all;
  // The keys are views, not copies, so a registered name must outlive the registry; the
  // registering macro passes string literals.
  std::unordered_map<std::string_view, const TypeInfo*> byName;
  std::unordered_map<std::type_index, const TypeInfo*> byType;
};

// A function-local static is built on first use, so registrations from static initializers work in
// whatever order the source files are initialized.
Registry& Types() {
  static Registry registry;
  return registry;
}

using AsComponent = Component& (*)(void*);

bool SetEnabled(Component& component, const Value& value) {
  const std::optional<bool> enabled = FromValue<bool>(value);
  if (enabled) component.SetEnabled(*enabled);
  return enabled.has_value();
}

// Reads, copies and sets all end in Component::SetEnabled instead of writing a member, so the
// component handles the change itself. The instance arrives as the address of the most derived
// object, and `as_` turns it into the right Component reference even where that base lies at
// another address.
class EnabledField final : public detail::TypedField<bool> {
 public:
  explicit EnabledField(AsComponent asComponent) : TypedField("enabled"), as_(asComponent) {}

  void Read(void* instance, const Node& node, Reader&) const override {
    Set(instance, node.AsBool());
  }
  void Copy(void* to, const void* from, const CopyMap&) const override { Set(to, Get(from)); }
  Value Get(const void* instance) const override {
    return as_(const_cast<void*>(instance)).enabled();
  }
  bool Set(void* instance, const Value& value) const override {
    return SetEnabled(as_(instance), value);
  }

 private:
  AsComponent as_;
};

class SetEnabledMethod final : public MethodInfo {
 public:
  explicit SetEnabledMethod(AsComponent asComponent)
      : MethodInfo("SetEnabled", 1), as_(asComponent) {}

  // An empty Value means the call succeeded without a result; nullopt means that the argument was
  // absent or not convertible to bool.
  std::optional<Value> Call(void* instance, std::span<const Value> arguments) const override {
    if (arguments.empty() || !SetEnabled(as_(instance), arguments[0])) return std::nullopt;
    return Value();
  }
  Value ParseArgument(size_t, const Node& node, Reader&) const override { return node.AsBool(); }
  int Suits(size_t, const Value& argument) const override {
    if (!FromValue<bool>(argument)) return -1;
    return std::holds_alternative<bool>(argument) ? 1 : 0;
  }

 private:
  AsComponent as_;
};

}  // namespace

void detail::MarkComponent(TypeInfo& info, uint32_t callbacks, AsComponent asComponent) {
  info.isComponent = true;
  info.callbacks = callbacks;
  // BuildType calls this before Describe, so "enabled" comes first in the list: CopyFields copies
  // it first, and FindField would prefer it to a later field of the same name.
  info.fields.push_back(std::make_unique<EnabledField>(asComponent));
  info.methods.push_back(std::make_unique<SetEnabledMethod>(asComponent));
}

void detail::RegisterType(const TypeInfo& type, std::string_view name) {
  // The cast is legal because TypeOf refers to a static that is not itself const.
  const_cast<TypeInfo&>(type).name = name;
  // A name already taken makes emplace report false, and the program ends before the second type
  // reaches the other two tables.
  if (!Types().byName.emplace(name, &type).second) {
    Log::Error("two types are registered as \"{}\"", name);
    std::abort();
  }
  Types().all.push_back(&type);
  Types().byType.emplace(*type.cppType, &type);
}

// Lets the method templates in the header start routines while Component is only forward-declared
// there.
void detail::StartByName(Component& owner, std::string_view name, Routine routine) {
  owner.StartRoutine(name, std::move(routine));
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
  const auto found = Types().byName.find(name);
  return found == Types().byName.end() ? nullptr : found->second;
}

const TypeInfo* TypeInfo::Find(const std::type_info& type) {
  const auto found = Types().byType.find(type);
  return found == Types().byType.end() ? nullptr : found->second;
}

// The span views the registry's own vector, so a registration that makes the vector grow would
// leave an earlier span dangling.
std::span<const TypeInfo* const> TypeInfo::All() { return Types().all; }

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const auto& field : fields) {
    if (field->name == fieldName) return field.get();
  }
  return nullptr;
}

std::string ArgumentKinds(std::span<const Value> arguments) {
  static constexpr std::string_view kKinds[] = {"nothing",  "bool",   "whole number", "number",
                                                "text",     "Vec2",   "Vec3",         "Vec4",
                                                "rotation", "colour", "reference"};
  // The names are looked up by variant index, so their order must follow the alternatives of
  // Value; this checks only the count.
  static_assert(std::size(kKinds) == std::variant_size_v<Value>);
  std::string kinds = "(";
  for (const Value& argument : arguments) {
    if (kinds.size() > 1) kinds += ", ";
    kinds += kKinds[argument.index()];
  }
  return kinds + ")";
}

int MethodInfo::Fit(std::span<const Value> arguments) const {
  // With an arity of 0 the loop is skipped and the fit is 0, so such a method accepts any argument
  // list.
  if (arguments.size() < arity) return -1;
  int fit = 0;
  for (size_t i = 0; i < arity; ++i) {
    const int suits = Suits(i, arguments[i]);
    if (suits < 0) return -1;
    fit += suits;
  }
  return fit;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName,
                                       std::span<const Value> arguments) const {
  const MethodInfo* best = nullptr;
  int bestFit = -1;
  for (const auto& method : methods) {
    if (method->name != methodName) continue;
    const int fit = method->Fit(arguments);
    // Arity outranks fit: given two arguments, a two-parameter overload with fit 0 replaces a
    // one-parameter overload with fit 1.
    if (fit < 0 || (best && method->arity < best->arity)) continue;
    if (best && method->arity == best->arity && fit <= bestFit) continue;
    best = method.get();
    bestFit = fit;
  }
  return best;
}

std::vector<const MethodInfo*> TypeInfo::Overloads(std::string_view methodName,
                                                   size_t arity) const {
  std::vector<const MethodInfo*> found;
  for (const auto& method : methods) {
    if (method->name == methodName && method->arity == arity) found.push_back(method.get());
  }
  // Stability keeps the listing order among equals: text arities 1, 0, 1 become 0, 1, 1 with the
  // two ones in their former order.
  std::ranges::stable_sort(found, {}, &MethodInfo::textArity);
  return found;
}

bool TypeInfo::HasMethod(std::string_view methodName) const {
  return std::ranges::any_of(methods,
                             [&](const auto& method) { return method->name == methodName; });
}

void TypeInfo::ReadFields(void* instance, const Node& map, Reader& reader) const {
  // Entries are stored as they are met, so those ahead of an unknown key have already been written
  // when it fails. Fields that the map leaves out keep their values.
  for (const Node& entry : map.AsMap()) {
    const FieldInfo* field = FindField(entry.key);
    if (!field) entry.Fail(fmt::format("{} has no field \"{}\"", name, entry.key));
    field->Read(instance, entry, reader);
  }
}

void TypeInfo::CopyFields(void* to, const void* from, const CopyMap& copies) const {
  for (const auto& field : fields) field->Copy(to, from, copies);
}

}  // namespace lodestone
