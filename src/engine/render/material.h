#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/content/asset.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace lodestone {

/// A shader with values for its properties, under "materials" or made by code. Any property or
/// keyword can be set, whether or not the shader has it, and all outlast a change of shader. One
/// that was never set reads as the shader's default, or else as zero.
class Material final : public Asset {
 public:
  static void Describe(Type<Material>& type) { type.Folder("materials"); }
  void Read(const Node& node, Reader& reader);

  Material() = default;
  explicit Material(Shader* shader) : shader_(shader) {}
  std::unique_ptr<Material> Copy() const;

  Shader* shader() const { return shader_; }
  void SetShader(Shader* shader) { shader_ = shader; }
  /// The shader's, unless set.
  int renderQueue() const;
  void SetRenderQueue(int queue) { queue_ = queue; }

  /// Whether the shader declares it.
  bool HasProperty(PropertyId id) const { return shader_ && shader_->Find(id); }
  float GetFloat(PropertyId id) const;
  Vec4 GetVector(PropertyId id) const;
  Color GetColor(PropertyId id) const;
  Mat4 GetMatrix(PropertyId id) const;
  /// Only one that was set: the shader's default does not count.
  Texture* GetTexture(PropertyId id) const;
  void SetFloat(PropertyId id, float value) { Set(id, value); }
  void SetVector(PropertyId id, Vec4 value) { Set(id, value); }
  void SetColor(PropertyId id, Color value) { Set(id, value.ToVec4()); }
  void SetMatrix(PropertyId id, const Mat4& value) { Set(id, value); }
  void SetTexture(PropertyId id, Texture* value) { Set(id, Handle<Texture>(value)); }

  Color color() const { return GetColor("_Color"); }
  void SetColor(Color value) { SetColor("_Color", value); }
  Texture* mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(Texture* value) { SetTexture("_MainTex", value); }

  bool IsKeywordEnabled(PropertyId keyword) const;
  void SetKeyword(PropertyId keyword, bool enabled);
  void EnableKeyword(PropertyId keyword) { SetKeyword(keyword, true); }
  void DisableKeyword(PropertyId keyword) { SetKeyword(keyword, false); }

 private:
  void Set(PropertyId id, const ShaderProperty::Data& value);
  template <class T>
  const T* FindOwn(PropertyId id) const;
  template <class T>
  T Get(PropertyId id) const;

  Handle<Shader> shader_;
  std::optional<int> queue_;
  std::vector<ShaderProperty> properties_;
  std::vector<PropertyId> keywords_;
};

}  // namespace lodestone
