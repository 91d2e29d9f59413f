/*
 * Reads a shader from its content node and turns property and keyword names into small integers.
 * Shader::Read checks the allowed keys, then gathers properties, keywords and includes, and reads
 * its own node as the first pass before those in the "passes" list. For a property, KindOf picks
 * the variant alternative from the node's text and ReadValue then parses the same node into that
 * alternative, so the two must run in this order. All PropertyId objects share one table that has
 * no lock.
 */
#include "engine/render/shader.h"

#include <deque>
#include <unordered_map>

namespace lodestone {
namespace {

// The map's keys are views into the strings of `byIndex`. A deque does not move its elements when
// it grows at the end; a vector would, and the views of short strings would dangle. Entry 0 is the
// empty name, which a default PropertyId stands for.
struct PropertyNames {
  std::deque<std::string> byIndex{""};
  std::unordered_map<std::string_view, int> indices{{"", 0}};
};

PropertyNames& Names() {
  static PropertyNames names;
  return names;
}

template <class T>
void ReadIfPresent(const Node& map, std::string_view key, Reader& reader, T& out) {
  if (const Node* node = map.Find(key)) ReadField(*node, reader, out);
}

/// A default value shows the kind of its property.
ShaderProperty::Data KindOf(const Node& node) {
  // The order of the tests matters, since whatever is left over counts as a texture. "0.5" starts
  // with one of the listed characters and gives a float, while "white" gives a texture.
  if (node.isList() || node.AsString().starts_with('#')) return Vec4();
  if (node.text == "matrix") return Mat4(1);
  if (node.text.find_first_of("-.0123456789") == 0) return 0.0f;
  return Handle<Texture>();
}

Shader::Pass ReadPass(const Node& node, Reader& reader) {
  Shader::Pass pass;
  ReadIfPresent(node, "when", reader, pass.when);
  ReadIfPresent(node, "blend", reader, pass.blend);
  ReadIfPresent(node, "cull", reader, pass.cull);
  // Depth writing follows the blend mode unless the node says otherwise: an alpha pass gets false
  // here. So this stands after "blend" is read and before "depthWrite" is.
  pass.depthWrite = pass.blend == Shader::Blend::kOpaque;
  ReadIfPresent(node, "depthTest", reader, pass.depthTest);
  ReadIfPresent(node, "depthWrite", reader, pass.depthWrite);
  ReadIfPresent(node, "varyings", reader, pass.varyings);
  ReadIfPresent(node, "vertex", reader, pass.vertex);
  pass.fragment = node.Require("fragment").AsString();
  return pass;
}

}  // namespace

LODESTONE_REGISTER(Shader);
LODESTONE_REGISTER(ShaderInclude);

PropertyId::PropertyId(std::string_view name) {
  PropertyNames& names = Names();
  if (const auto known = names.indices.find(name); known != names.indices.end()) {
    index_ = known->second;
    return;
  }
  index_ = static_cast<int>(names.byIndex.size());
  // The key must view the stored string, which emplace_back returns, because the caller's `name`
  // may not outlive the call. The index was taken before the append and so equals the new string's
  // position: 1 for the first new name.
  names.indices.emplace(names.byIndex.emplace_back(name), index_);
}

const std::string& PropertyId::name() const { return Names().byIndex[index_]; }

void ShaderProperty::ReadValue(const Node& node, Reader& reader) {
  if (auto* number = std::get_if<float>(&value)) {
    *number = node.AsFloat();
  } else if (auto* vector = std::get_if<Vec4>(&value)) {
    Color color;
    ReadField(node, reader, color);
    *vector = color.ToVec4();
  } else if (auto* texture = std::get_if<Handle<Texture>>(&value)) {
    // The slash keeps a name that merely begins with the folder's letters from being taken for a
    // render texture.
    if (node.text.starts_with(std::string(RenderTexture::kFolder) + "/")) {
      Handle<RenderTexture> target;
      ReadField(node, reader, target);
      *texture = target;
    } else {
      ReadField(node, reader, *texture);
    }
  } else if (node.text != "matrix") {
    // Only a Mat4 gets this far. The word "matrix" leaves the identity that KindOf put there.
    node.Fail("only code can set a matrix");
  }
}

std::unique_ptr<ShaderInclude> ShaderInclude::Decode(std::string_view bytes) {
  auto include = std::make_unique<ShaderInclude>();
  include->source = bytes;
  return include;
}

void Shader::Describe(Type<Shader>& type) {
  type.Folder("shaders");
  type.Enum<Blend>(
      {{"opaque", Blend::kOpaque}, {"alpha", Blend::kAlpha}, {"additive", Blend::kAdditive}});
  type.Enum<Cull>({{"back", Cull::kBack}, {"front", Cull::kFront}, {"none", Cull::kNone}});
}

void Shader::Read(const Node& node, Reader& reader) {
  node.AllowOnly("a shader",
                 {"queue", "objectSpace", "properties", "keywords", "include", "passes", "blend",
                  "cull", "depthTest", "depthWrite", "varyings", "vertex", "fragment"});
  origin = node.Where();
  ReadIfPresent(node, "queue", reader, queue);
  ReadIfPresent(node, "objectSpace", reader, objectSpace);
  ReadIfPresent(node, "include", reader, includes);
  if (const Node* map = node.Find("properties")) {
    for (const Node& entry : map->AsMap()) {
      properties.push_back({entry.key, KindOf(entry)});
      properties.back().ReadValue(entry, reader);
    }
  }
  if (const Node* list = node.Find("keywords")) {
    // The limit matches the 32 bits of the mask from which ShaderSource picks keywords.
    if (list->AsList().size() > kMaxKeywords) list->Fail("the shader has too many keywords");
    for (const Node& item : list->AsList()) keywords.emplace_back(item.AsString());
  }
  // The shader's own node must therefore hold a "fragment", even if it lists further passes. Those
  // start from the defaults of Pass and inherit nothing from this one.
  passes.push_back(ReadPass(node, reader));
  if (const Node* list = node.Find("passes")) {
    for (const Node& item : list->AsList()) {
      item.AllowOnly("a pass", {"when", "blend", "cull", "depthTest", "depthWrite", "varyings",
                                "vertex", "fragment"});
      passes.push_back(ReadPass(item, reader));
    }
  }
}

const ShaderProperty* Shader::Find(PropertyId id) const {
  // The result points into `properties`, so adding to that vector can invalidate it. Of two
  // entries with the same name the first wins.
  const auto found = std::ranges::find(properties, id, &ShaderProperty::id);
  return found != properties.end() ? &*found : nullptr;
}

}  // namespace lodestone
