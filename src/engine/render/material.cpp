/*
 * Stores a material's own values and keywords apart from its shader, and looks values up by id
 * when they are asked for. The numeric getters go through Get, which falls back to the shader's
 * default, while GetTexture sees only the material's own. Read is stricter than the setters: it
 * refuses properties that the shader does not declare.
 */
#include "engine/render/material.h"

namespace lodestone {

LODESTONE_REGISTER(Material);

void Material::Read(const Node& node, Reader& reader) {
  node.AllowOnly("a material", {"shader", "properties", "keywords", "queue"});
  // The shader is read first, because the properties below are looked up in it.
  ReadField(node.Require("shader"), reader, shader_);
  if (!shader_) node.Fail("a material needs a shader");
  if (const Node* queue = node.Find("queue")) queue_ = queue->AsInt();
  if (const Node* keywords = node.Find("keywords")) {
    for (const Node& item : keywords->AsList()) EnableKeyword(item.AsString());
  }
  if (const Node* properties = node.Find("properties")) {
    for (const Node& entry : properties->AsMap()) {
      const ShaderProperty* declared = shader_->Find(entry.key);
      if (!declared) entry.Fail("the shader has no property \"" + entry.key + "\"");
      // Starting from a copy of the declaration gives ReadValue the property's id and declared
      // type.
      properties_.push_back(*declared);
      properties_.back().ReadValue(entry, reader);
    }
  }
}

// The copy has its own values and keywords, but refers to the same shader and textures.
std::unique_ptr<Material> Material::Copy() const {
  auto copy = std::make_unique<Material>(shader_);
  copy->SetName(name());
  copy->queue_ = queue_;
  copy->properties_ = properties_;
  copy->keywords_ = keywords_;
  return copy;
}

int Material::renderQueue() const {
  return queue_.value_or(shader_ ? shader_->queue : kOpaqueQueue);
}

template <class T>
const T* Material::FindOwn(PropertyId id) const {
  const auto found = std::ranges::find(properties_, id, &ShaderProperty::id);
  // Null also when the value is of another type. After SetFloat on a property declared as a
  // vector, GetVector therefore gives the shader's default.
  return found != properties_.end() ? std::get_if<T>(&found->value) : nullptr;
}

template <class T>
T Material::Get(PropertyId id) const {
  if (const T* own = FindOwn<T>(id)) return *own;
  const ShaderProperty* declared = shader_ ? shader_->Find(id) : nullptr;
  const T* fallback = declared ? std::get_if<T>(&declared->value) : nullptr;
  // For a matrix this is all zeros, not the identity.
  return fallback ? *fallback : T(0);
}

float Material::GetFloat(PropertyId id) const { return Get<float>(id); }
Vec4 Material::GetVector(PropertyId id) const { return Get<Vec4>(id); }
Mat4 Material::GetMatrix(PropertyId id) const { return Get<Mat4>(id); }

Color Material::GetColor(PropertyId id) const {
  const Vec4 channels = GetVector(id);
  return {channels.r, channels.g, channels.b, channels.a};
}

Texture* Material::GetTexture(PropertyId id) const {
  // Null lets the renderer tell that nothing was set and turn to the shader's default itself.
  const auto* own = FindOwn<Handle<Texture>>(id);
  return own ? own->get() : nullptr;
}

void Material::Set(PropertyId id, const ShaderProperty::Data& value) {
  const auto found = std::ranges::find(properties_, id, &ShaderProperty::id);
  if (found != properties_.end()) {
    // Replaces the type along with the value.
    found->value = value;
  } else {
    properties_.push_back({id, value});
  }
}

bool Material::IsKeywordEnabled(PropertyId keyword) const {
  return std::ranges::find(keywords_, keyword) != keywords_.end();
}

void Material::SetKeyword(PropertyId keyword, bool enabled) {
  // Removing it first means that enabling a keyword twice lists it once.
  std::erase(keywords_, keyword);
  if (enabled) keywords_.push_back(keyword);
}

}  // namespace lodestone
