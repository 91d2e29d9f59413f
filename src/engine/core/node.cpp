/*
 * Turns the nodes of parsed content into typed values and reports a mismatch as a `ContentError`.
 * The accessors hand the wrong kind of value to `FailExpected`, which goes through `Fail` and so
 * puts file and line before the message. Map lookups go through `AsMap`, so a null node acts there
 * as a map without entries.
 */
#include "engine/core/node.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lodestone {
namespace {

[[noreturn]] void FailExpected(const Node& node, std::string_view expected) {
  // Indexed by the value of `Node::Kind`, so the order must match the enum. The scalar's slot
  // stays empty because a scalar is shown by its text.
  constexpr const char* kKinds[] = {"nothing", "", "a list", "a map"};
  node.Fail(fmt::format(
      "expected {}, found {}", expected,
      node.isScalar() ? fmt::format("\"{}\"", node.text) : kKinds[static_cast<int>(node.kind)]));
}

template <class Number>
Number ParseNumber(const Node& node, std::string_view expected) {
  Number number{};
  const char* end = node.text.data() + node.text.size();
  const auto [stop, error] = std::from_chars(node.text.data(), end, number);
  // The whole text must be used up: "12px" stops at "p" and "1.5" read as an int stops at the
  // point, so both fail. `from_chars` accepts "inf" and "nan", which the last test refuses.
  if (!node.isScalar() || error != std::errc() || stop != end || !std::isfinite(number)) {
    FailExpected(node, expected);
  }
  return number;
}

}  // namespace

const std::string& Node::AsString() const {
  if (!isScalar()) FailExpected(*this, "a text");
  return text;
}

bool Node::AsBool() const {
  if (text != "true" && text != "false") FailExpected(*this, "true or false");
  return text == "true";
}

int Node::AsInt() const { return ParseNumber<int>(*this, "a whole number"); }

float Node::AsFloat() const { return ParseNumber<float>(*this, "a number"); }

const std::vector<Node>& Node::AsList() const {
  if (!isList() && !isNull()) FailExpected(*this, "a list");
  return children;
}

const std::vector<Node>& Node::AsMap() const {
  if (!isMap() && !isNull()) FailExpected(*this, "a map");
  return children;
}

const Node* Node::Find(std::string_view name) const {
  // With duplicate keys the first entry wins.
  const auto found = std::ranges::find(AsMap(), name, &Node::key);
  return found == children.end() ? nullptr : &*found;
}

const Node& Node::Require(std::string_view name) const {
  const Node* entry = Find(name);
  if (!entry) Fail(fmt::format("\"{}\" is missing", name));
  return *entry;
}

void Node::AllowOnly(std::string_view what, std::initializer_list<std::string_view> keys) const {
  for (const Node& entry : AsMap()) {
    if (std::ranges::find(keys, entry.key) == keys.end()) {
      // Failing on the entry, not on the map, reports the line of the unknown key.
      entry.Fail(fmt::format("{} has no field \"{}\"", what, entry.key));
    }
  }
}

std::string Node::Where() const { return fmt::format("{}:{}", file ? *file : "?", line); }

void Node::Fail(std::string_view message) const {
  throw ContentError(fmt::format("{}: {}", Where(), message));
}

}  // namespace lodestone
