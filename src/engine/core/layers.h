#pragma once

#include <cstdint>
#include <string_view>

namespace lodestone {

struct Node;
class Reader;

inline constexpr int kLayerCount = 32;
inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;

/// Takes the names from a map of name to index, and forgets any others.
void DefineLayers(const Node& map);
/// The index that project.yaml gives a layer, or -1.
int LayerNamed(std::string_view name);
/// A layer's name or index, as content writes it.
int ReadLayer(const Node& node);

/// A set of layers. Content writes a list of layers, `all`, or `{except: [...]}`.
struct LayerMask {
  uint32_t bits = 0;

  static constexpr LayerMask All() { return {~0u}; }
  /// Empty for a layer outside 0..31.
  static constexpr LayerMask Of(int layer) {
    return {layer >= 0 && layer < kLayerCount ? 1u << layer : 0};
  }
  static LayerMask Of(std::string_view name) { return Of(LayerNamed(name)); }

  constexpr bool Contains(int layer) const { return (bits & Of(layer).bits) != 0; }
  constexpr LayerMask operator~() const { return {~bits}; }
  constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
  constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
  friend bool operator==(LayerMask, LayerMask) = default;

  void Read(const Node& node, Reader& reader);
};

}  // namespace lodestone
