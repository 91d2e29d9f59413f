/*
 * Turns the bytes of a glTF file into one mesh in the engine's left-handed space. `Decode` parses
 * them, appends the triangle primitives one after another to the same lists, and only then
 * normalizes the normals and computes the bounds. The helpers report bad data by throwing
 * ContentError, so a half-filled mesh is dropped and never returned.
 */
#include <tiny_gltf.h>

#include <cstring>
#include <numeric>

#include "engine/render/mesh.h"

namespace lodestone {
namespace {

/// Files name their parts by index, and nothing has checked those yet.
template <class T>
const T& Item(const std::vector<T>& items, int index) {
  // tinygltf marks a reference that the file leaves out with -1, so that case ends here too.
  if (index < 0 || static_cast<size_t>(index) >= items.size()) {
    throw ContentError("the mesh refers to a part that it does not have");
  }
  return items[index];
}

tinygltf::Model ParseModel(std::string_view bytes) {
  tinygltf::TinyGLTF loader;
  // A mesh uses no pictures, and may not reach for other files.
  loader.SetImageLoader([](auto...) { return true; }, nullptr);
  loader.SetFsCallbacks({});
  tinygltf::Model model;
  std::string error;
  std::string warning;
  const auto size = static_cast<unsigned>(bytes.size());
  const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
  // Binary glTF starts with these four letters; anything else is tried as JSON.
  const bool parsed =
      bytes.starts_with("glTF")
          ? loader.LoadBinaryFromMemory(&model, &error, &warning, raw, size)
          : loader.LoadASCIIFromString(&model, &error, &warning, bytes.data(), size, "");
  // Without a line break `find` gives npos, and `substr` then keeps the whole message.
  if (!parsed) throw ContentError("not a glTF mesh: " + error.substr(0, error.find('\n')));
  return model;
}

/// The elements of an accessor, each copied into the low bytes of a `T`.
template <class T>
std::vector<T> ReadElements(const tinygltf::Model& model, const tinygltf::Accessor& accessor,
                            size_t elementSize) {
  const tinygltf::BufferView& view = Item(model.bufferViews, accessor.bufferView);
  const std::vector<unsigned char>& data = Item(model.buffers, view.buffer).data;
  // A stride of 0 means that the elements are tightly packed.
  const size_t stride = view.byteStride ? view.byteStride : elementSize;
  const size_t start = view.byteOffset + accessor.byteOffset;
  // Each term is held to the data's size before the multiplication, where huge values could wrap
  // round, and a count of 0 is refused before 1 is taken from it. The last element needs no
  // padding: 3 elements of 12 bytes, 16 apart from byte 8, need 8 + 2 * 16 + 12 = 52 bytes.
  const bool fits =
      std::max({view.byteOffset, accessor.byteOffset, accessor.count, stride}) <= data.size() &&
      accessor.count > 0 && start + (accessor.count - 1) * stride + elementSize <= data.size();
  if (!fits) throw ContentError("the mesh's data is cut short");
  std::vector<T> elements(accessor.count);
  for (size_t i = 0; i < elements.size(); ++i) {
    // Indices may be narrower than `T`. The elements start at zero, so the upper bytes of a 16-bit
    // index stay zero.
    std::memcpy(static_cast<void*>(&elements[i]), &data[start + i * stride], elementSize);
  }
  return elements;
}

/// Empty when the primitive lacks the attribute.
template <class Vector>
std::vector<Vector> ReadAttribute(const tinygltf::Model& model,
                                  const tinygltf::Primitive& primitive, const std::string& name) {
  const auto found = primitive.attributes.find(name);
  if (found == primitive.attributes.end()) return {};
  const tinygltf::Accessor& accessor = Item(model.accessors, found->second);
  // Both checks together make `sizeof(Vector)` the true size of an element in the read below: 12
  // bytes for a Vec3.
  if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
      tinygltf::GetNumComponentsInType(accessor.type) != Vector::length()) {
    throw ContentError(name + " must be given as floats");
  }
  return ReadElements<Vector>(model, accessor, sizeof(Vector));
}

std::vector<uint32_t> ReadIndices(const tinygltf::Model& model,
                                  const tinygltf::Primitive& primitive, size_t vertexCount) {
  // Without indices the vertices are taken in order: 6 of them give 0 to 5, which is two
  // triangles.
  std::vector<uint32_t> indices(vertexCount);
  std::iota(indices.begin(), indices.end(), 0);
  if (primitive.indices >= 0) {
    const tinygltf::Accessor& accessor = Item(model.accessors, primitive.indices);
    const int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    // An index must fit the uint32_t that it is copied into.
    if (size < 1 || size > 4) throw ContentError("the mesh's indices are not integers");
    indices = ReadElements<uint32_t>(model, accessor, size);
  }
  // Indices are still relative to this primitive here; `Append` shifts them afterwards.
  const auto outside = [&](uint32_t index) { return index >= vertexCount; };
  if (indices.size() % 3 != 0 || std::ranges::any_of(indices, outside)) {
    throw ContentError("the mesh's indices do not make triangles of its vertices");
  }
  return indices;
}

/// glTF is right-handed, with counter-clockwise fronts and pictures that start at the top.
void Append(Mesh& mesh, const tinygltf::Model& model, const tinygltf::Primitive& primitive) {
  const auto mirrored = [](Vec3 v) { return Vec3(v.x, v.y, -v.z); };
  const auto uvAt = [](const std::vector<Vec2>& uvs, size_t i, Vec2 fallback) {
    // Turns v over, as 0.25 from the top is 0.75 from the bottom. Vertices beyond the end of the
    // list get the fallback.
    return i < uvs.size() ? Vec2(uvs[i].x, 1 - uvs[i].y) : fallback;
  };
  const auto positions = ReadAttribute<Vec3>(model, primitive, "POSITION");
  const auto normals = ReadAttribute<Vec3>(model, primitive, "NORMAL");
  const auto uvs = ReadAttribute<Vec2>(model, primitive, "TEXCOORD_0");
  const auto secondUvs = ReadAttribute<Vec2>(model, primitive, "TEXCOORD_1");

  // A primitive counts its vertices from 0, so its indices are shifted past those of the
  // primitives before it.
  const auto first = static_cast<uint32_t>(mesh.vertices.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    if (!IsFinite(positions[i])) throw ContentError("a vertex of the mesh is not finite");
    const Vec2 uv = uvAt(uvs, i, {});
    mesh.vertices.push_back(
        {mirrored(positions[i]), i < normals.size() ? mirrored(normals[i]) : kZero, uv});
    // Pushed for every vertex, even when the primitive has no second set, to keep this list as
    // long as `vertices`.
    mesh.secondUvs.push_back(uvAt(secondUvs, i, uv));
  }

  const std::vector<uint32_t> indices = ReadIndices(model, primitive, positions.size());
  for (size_t i = 0; i < indices.size(); i += 3) {
    // Mirroring z changes the handedness of the space but not how a triangle looks from its front,
    // so the winding is turned separately: corners 0, 1, 2 become 0, 2, 1.
    const std::array corners{first + indices[i], first + indices[i + 2], first + indices[i + 1]};
    mesh.indices.insert(mesh.indices.end(), corners.begin(), corners.end());
    // Without normals, each vertex starts at zero and sums the cross products of its triangles.
    // Their length grows with the area, so large triangles weigh more.
    if (!normals.empty()) continue;
    const auto at = [&](size_t corner) { return mesh.vertices[corners[corner]].position; };
    const Vec3 facing = Cross(at(1) - at(0), at(2) - at(0));
    for (const uint32_t corner : corners) mesh.vertices[corner].normal += facing;
  }
}

}  // namespace

std::unique_ptr<Mesh> Mesh::Decode(std::string_view bytes) {
  const tinygltf::Model model = ParseModel(bytes);
  auto mesh = std::make_unique<Mesh>();
  for (const tinygltf::Mesh& part : model.meshes) {
    for (const tinygltf::Primitive& primitive : part.primitives) {
      if (primitive.mode == TINYGLTF_MODE_TRIANGLES) Append(*mesh, model, primitive);
    }
  }
  if (mesh->indices.empty()) throw ContentError("the mesh has no triangles");
  // Must wait until all triangles are in, since normals made from facings are plain sums until
  // now.
  for (Vertex& vertex : mesh->vertices) vertex.normal = Normalized(vertex.normal);
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace lodestone
