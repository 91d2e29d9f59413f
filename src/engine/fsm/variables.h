#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/codec.h"

namespace lodestone {

/// Named values, each of which keeps the kind that it was declared with.
class Variables {
 public:
  /// The `globals` of project.yaml. They last as long as the engine.
  static Variables& Global();

  /// Null when there is none of that name.
  const Value* Find(std::string_view name) const;
  /// `T()` when there is none of that name and kind.
  template <ValueType T>
  T Get(std::string_view name) const {
    const Value* value = Find(name);
    return value ? FromValue<T>(*value).value_or(T()) : T();
  }
  /// False when there is none of that name, or it cannot hold the value.
  bool Set(std::string_view name, const Value& value);

  void Read(const Node& node, Reader& reader);
  void CopyFrom(const Variables& other, const CopyMap& copies);

 private:
  std::vector<std::pair<std::string, Value>> entries_;
};

/// `value` as the kind of `like`; nothing when it does not convert.
std::optional<Value> ConvertLike(const Value& like, const Value& value);
/// `value`, or its copy if it refers to something that is being copied.
Value CopyValue(const Value& value, const CopyMap& copies);

}  // namespace lodestone
