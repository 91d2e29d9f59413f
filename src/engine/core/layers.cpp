/*
 * Keeps the project's layer names and resolves the layers and masks that content writes. Names are
 * looked up at the time of reading, so `DefineLayers` must run first.
 */
#include "engine/core/layers.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "engine/core/node.h"

namespace lodestone {
namespace {

std::array<std::string, kLayerCount> layerNames;

int ReadIndex(const Node& node) {
  const int layer = node.AsInt();
  if (layer < 0 || layer >= kLayerCount) node.Fail("a layer is a number from 0 to 31");
  return layer;
}

}  // namespace

void DefineLayers(const Node& map) {
  layerNames = {};
  // The key is the name and the value the index; if two names share an index, the later one stays.
  for (const Node& entry : map.AsMap()) layerNames[ReadIndex(entry)] = entry.key;
}

int LayerNamed(std::string_view name) {
  const auto* found = std::ranges::find(layerNames, name);
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  return name.empty() || found == layerNames.end() ? -1
                                                   : static_cast<int>(found - layerNames.begin());
}

int ReadLayer(const Node& node) {
  const std::string& name = node.AsString();
  // Names come first: a layer named "7" wins over index 7.
  if (const int layer = LayerNamed(name); layer >= 0) return layer;
  if (name.find_first_not_of("0123456789") == std::string::npos) return ReadIndex(node);
  node.Fail(fmt::format("there is no layer \"{}\"", name));
}

void LayerMask::Read(const Node& node, Reader& reader) {
  if (node.isMap()) {
    node.AllowOnly("a layer mask", {"except"});
    Read(node.Require("except"), reader);
    // `{except: [0, 2]}` reads as bits 5, then inverts to 0xFFFFFFFA.
    bits = ~bits;
  } else if (node.isScalar()) {
    *this = node.text == "all" ? All() : Of(ReadLayer(node));
  } else {
    bits = 0;
    for (const Node& item : node.children) bits |= Of(ReadLayer(item)).bits;
  }
}

}  // namespace lodestone
