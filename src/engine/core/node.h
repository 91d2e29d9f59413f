#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lodestone {

/// A mistake in the content. The text starts with the file, and the line where there is one.
struct ContentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// One value of a parsed content file. Accessors throw `ContentError` on the wrong kind of value.
struct Node {
  enum class Kind { kNull, kScalar, kList, kMap };

  Kind kind = Kind::kNull;
  bool quoted = false;  ///< The scalar was written as a string.
  int line = 0;
  int column = 0;
  const std::string* file = nullptr;  ///< Interned: equal files have equal pointers.
  std::string key;                    ///< Set on the entries of a map.
  std::string text;
  std::vector<Node> children;  ///< A list's items or a map's entries, as written.

  bool isNull() const { return kind == Kind::kNull; }
  bool isScalar() const { return kind == Kind::kScalar; }
  bool isList() const { return kind == Kind::kList; }
  bool isMap() const { return kind == Kind::kMap; }

  const std::string& AsString() const;
  bool AsBool() const;
  int AsInt() const;
  float AsFloat() const;  ///< Always finite.
  /// The items of a list and the entries of a map. A null node counts as empty.
  const std::vector<Node>& AsList() const;
  const std::vector<Node>& AsMap() const;

  /// The entry of a map, or null.
  const Node* Find(std::string_view name) const;
  const Node& Require(std::string_view name) const;
  /// Fails on the first entry whose key is not listed; `what` names this map in the message.
  void AllowOnly(std::string_view what, std::initializer_list<std::string_view> keys) const;

  /// The key of this entry as a value of its own, such as a number.
  Node KeyNode() const { return {Kind::kScalar, false, line, column, file, {}, key}; }

  /// "file:line".
  std::string Where() const;
  [[noreturn]] void Fail(std::string_view message) const;
};

}  // namespace lodestone
