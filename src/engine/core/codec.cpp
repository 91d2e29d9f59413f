/*
 * Converts parsed nodes into plain values, vectors, colours and enumerations, and fails the node
 * when the content does not fit. Enumeration names come from a table that `DeclareEnum` fills and
 * `ReadEnum` searches, so a type must be declared before content that uses it is read. `AsNumber`
 * and the lookup in `CopyMap` stand apart from this.
 */
#include "engine/core/codec.h"

#include <fmt/core.h>

#include <charconv>
#include <typeindex>

namespace lodestone {
namespace {

// Created on first use, so static initialisers in other files can declare their types whatever
// order they run in.
auto& Enumerations() {
  static std::unordered_map<std::type_index, std::vector<detail::EnumEntry>> enumerations;
  return enumerations;
}

template <int N>
void ReadVector(const Node& node, glm::vec<N, float>& out) {
  // A single number fills every component: 2 becomes (2, 2, 2) for a `Vec3`.
  if (node.isScalar()) {
    out = glm::vec<N, float>(node.AsFloat());
    return;
  }
  if (node.AsList().size() != N) node.Fail(fmt::format("expected {} numbers", N));
  for (int i = 0; i < N; ++i) out[i] = node.children[i].AsFloat();
}

std::optional<Color> ParseHexColor(std::string_view text) {
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  uint32_t rgba = 0;
  const char* end = text.data() + text.size();
  // Parsing stops at the first character that is no hex digit, so "#12345g" ends early and is
  // rejected. Eight digits just fit in 32 bits.
  if (std::from_chars(text.data() + 1, end, rgba, 16).ptr != end) return std::nullopt;
  // Six digits get an opaque alpha: "#ff8000" becomes 0xff8000ff, which gives about (1, 0.5, 0,
  // 1).
  if (text.size() == 7) rgba = rgba << 8 | 0xff;
  const auto channel = [rgba](int shift) { return static_cast<float>(rgba >> shift & 0xff) / 255; };
  return Color{channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace

std::optional<double> AsNumber(const Value& value) {
  // True counts as 1 and false as 0. NaN and the types not tested here give nothing.
  if (const auto* flag = std::get_if<bool>(&value)) return *flag;
  if (const auto* whole = std::get_if<int>(&value)) return *whole;
  const auto* real = std::get_if<float>(&value);
  if (real && !std::isnan(*real)) return *real;
  return std::nullopt;
}

Entity* CopyMap::operator()(Entity* original) const {
  // Null is never added as an original, so a null reference stays null.
  const auto found = copies_.find(original);
  return found == copies_.end() ? original : found->second;
}

namespace detail {

void ReadPlain(const Node& node, bool& out) { out = node.AsBool(); }
void ReadPlain(const Node& node, int& out) { out = node.AsInt(); }
void ReadPlain(const Node& node, float& out) { out = node.AsFloat(); }
void ReadPlain(const Node& node, double& out) { out = node.AsFloat(); }
void ReadPlain(const Node& node, std::string& out) { out = node.isNull() ? "" : node.AsString(); }
void ReadPlain(const Node& node, Vec2& out) { ReadVector(node, out); }
void ReadPlain(const Node& node, Vec3& out) { ReadVector(node, out); }
void ReadPlain(const Node& node, Vec4& out) { ReadVector(node, out); }

void ReadPlain(const Node& node, Quat& out) {
  // Checked first because `ReadVector` would accept a single number and use it for all three
  // angles.
  if (!node.isList()) node.Fail("expected three angles");
  Vec3 degrees;
  ReadVector(node, degrees);
  out = Euler(degrees);
}

void ReadPlain(const Node& node, Color& out) {
  const std::vector<Node>& c = node.children;
  if (node.isList() && (c.size() == 3 || c.size() == 4)) {
    // List channels are taken as they are, neither divided by 255 nor clamped.
    out = {c[0].AsFloat(), c[1].AsFloat(), c[2].AsFloat(), c.size() == 4 ? c[3].AsFloat() : 1};
  } else if (const std::optional<Color> color = ParseHexColor(node.text)) {
    out = *color;
  } else {
    node.Fail("expected a colour: \"#rrggbb\" in quotes, or [r, g, b]");
  }
}

void DeclareEnum(const std::type_info& type, std::vector<EnumEntry> entries) {
  // `emplace` keeps the first declaration if a type is declared twice.
  Enumerations().emplace(type, std::move(entries));
}

int ReadEnum(const Node& node, const std::type_info& type) {
  if (node.isList()) {
    // Members with the values 1 and 4 combine to 5, and an empty list gives 0.
    int flags = 0;
    for (const Node& item : node.children) flags |= ReadEnum(item, type);
    return flags;
  }
  const auto declared = Enumerations().find(type);
  if (declared == Enumerations().end()) node.Fail("this enumeration has no named members");
  std::string choices;
  for (const EnumEntry& entry : declared->second) {
    if (entry.name == node.AsString()) return entry.value;
    choices.append(choices.empty() ? "" : ", ").append(entry.name);
  }
  node.Fail(fmt::format("\"{}\" is not one of {}", node.text, choices));
}

}  // namespace detail
}  // namespace lodestone
