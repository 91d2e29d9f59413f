/*
 * Keeps named values in a list and converts what is written to them to the kind they already hold.
 * Names come in through `Read` and `CopyFrom`; `Set` changes an entry but does not add one. The
 * global set is read from the project's settings when its service is created.
 */
#include "engine/fsm/variables.h"

#include <algorithm>

#include "engine/animation/channel.h"
#include "engine/content/content.h"
#include "engine/core/service.h"

namespace lodestone {
namespace {

/// project.yaml stands in no scene, so what it declares cannot refer to anything.
class SettingReader final : public Reader {
  Object* owner() const override { return nullptr; }
  Entity* Resolve(const Node& node, const std::type_info&, Accepts) override {
    if (!node.isNull()) node.Fail("a global variable cannot start out referring to an object");
    return nullptr;
  }
  // This reader keeps no list of checks, so they have to run at once.
  void Afterwards(std::function<void()> check) override { check(); }
};

struct Globals final : Service {
  Globals() {
    SettingReader reader;
    try {
      variables.Read(Content::Get().Setting("globals"), reader);
    } catch (const ContentError& error) {
      // The entries read before the faulty one stay in place; it and those after it are missing.
      Log::Error("{}", error.what());
    }
  }

  Variables variables;
};

}  // namespace

Variables& Variables::Global() { return GetService<Globals>().variables; }

const Value* Variables::Find(std::string_view name) const {
  for (const auto& [key, value] : entries_) {
    if (key == name) return &value;
  }
  return nullptr;
}

bool Variables::Set(std::string_view name, const Value& value) {
  const Value* held = Find(name);
  std::optional<Value> converted = held ? ConvertLike(*held, value) : std::nullopt;
  // Casting the const away is sound: the entry belongs to this object, which is not const here. A
  // failed conversion leaves the old value.
  if (converted) *const_cast<Value*>(held) = std::move(*converted);
  return converted.has_value();
}

void Variables::Read(const Node& node, Reader& reader) {
  entries_.clear();
  for (const Node& entry : node.AsMap()) {
    // A null has no kind, so later values would have nothing to be converted to.
    if (entry.isNull()) entry.Fail(fmt::format("\"{}\" needs a first value", entry.key));
    entries_.emplace_back(entry.key, ParseLiteral(entry, reader));
  }
}

void Variables::CopyFrom(const Variables& other, const CopyMap& copies) {
  entries_ = other.entries_;
  for (auto& [name, value] : entries_) value = CopyValue(value, copies);
}

std::optional<Value> ConvertLike(const Value& like, const Value& value) {
  return std::visit(
      [&]<class T>(const T&) -> std::optional<Value> {
        if constexpr (ValueType<T>) {
          if (const std::optional<T> converted = FromValue<T>(value)) return *converted;
          return std::nullopt;
        } else {
          // A `like` that holds no value sets no kind, so anything passes unchanged.
          return value;
        }
      },
      like);
}

Value CopyValue(const Value& value, const CopyMap& copies) {
  const auto* reference = std::get_if<Handle<Entity>>(&value);
  return reference ? Handle<Entity>(copies(*reference)) : value;
}

}  // namespace lodestone
