#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/content/asset.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace lodestone {

/// The name of a shader property or keyword, as a number. A name converts by itself, without
/// allocating after the first time; keep the id where it is used in every frame. Main thread only.
class PropertyId {
 public:
  PropertyId() = default;
  PropertyId(std::string_view name);
  PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
  PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

  const std::string& name() const;
  friend bool operator==(PropertyId, PropertyId) = default;

 private:
  int index_ = 0;
};

struct ShaderProperty {
  /// Colours and vectors are one kind.
  using Data = std::variant<float, Vec4, Mat4, Handle<Texture>>;

  /// Reads a value of the kind that `value` holds.
  void ReadValue(const Node& node, Reader& reader);

  PropertyId id;
  Data value;
};

/// Lower queues are drawn first. Above `kLastOpaqueQueue` each is drawn from far to near, except
/// for what is additive and so looks the same in any order.
inline constexpr int kOpaqueQueue = 2000;
inline constexpr int kLastOpaqueQueue = 2500;
inline constexpr int kTransparentQueue = 3000;
inline constexpr int kOverlayQueue = 4000;

/// GLSL that several shaders include: a file under "glsl".
class ShaderInclude final : public Asset {
 public:
  static void Describe(Type<ShaderInclude>& type) { type.Folder("glsl"); }
  static std::unique_ptr<ShaderInclude> Decode(std::string_view bytes);

  std::string source;
};

/// A way of drawing, under "shaders". docs/content.md says how one is written.
class Shader final : public Asset {
 public:
  static constexpr size_t kMaxKeywords = 32;

  enum class Blend { kOpaque, kAlpha, kAdditive };
  enum class Cull { kBack, kFront, kNone };

  struct Pass {
    std::string when;  ///< The keyword without which the pass is skipped, if any.
    Blend blend = Blend::kOpaque;
    Cull cull = Cull::kBack;
    bool depthTest = true;
    bool depthWrite = true;
    std::string varyings;
    std::string vertex;
    std::string fragment;
  };

  static void Describe(Type<Shader>& type);
  void Read(const Node& node, Reader& reader);

  /// With its default value; null when the shader has no such property.
  const ShaderProperty* Find(PropertyId id) const;

  /// Where it is written, for messages.
  std::string origin;
  int queue = kOpaqueQueue;
  /// Vertices arrive as the mesh has them, and each object takes a draw call of its own. Otherwise
  /// they arrive in world space, merged with all others of the same material.
  bool objectSpace = false;
  std::vector<ShaderProperty> properties;
  /// The keywords that it reacts to.
  std::vector<PropertyId> keywords;
  std::vector<Handle<ShaderInclude>> includes;
  std::vector<Pass> passes;
};

}  // namespace lodestone
