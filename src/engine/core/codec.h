#pragma once

// How content spells each C++ type, and how each is copied when an object is. See docs/content.md.

#include <array>
#include <functional>
#include <span>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/value.h"

namespace lodestone {

class Object;

/// What a field needs while it is read: references and assets resolved from where it stands.
class Reader {
 public:
  using Accepts = bool (*)(Entity&);

  virtual ~Reader() = default;
  /// The object whose component is being read; null inside an asset.
  virtual Object* owner() const = 0;
  /// The object, component or asset of C++ type `type` that `node` names. Null for a null node.
  /// With `type` `Entity`, a bare path gives the object and "path:Type" the component.
  virtual Entity* Resolve(const Node& node, const std::type_info& type, Accepts accepts) = 0;
  /// Runs `check` once every field of the scene or template has been read. It may fail a node.
  virtual void Afterwards(std::function<void()> check) = 0;
};

/// While an object tree is copied: each original object and component, and its copy.
class CopyMap {
 public:
  void Add(const Entity& original, Entity& copy) { copies_[&original] = &copy; }
  /// The copy of `original`, or `original` itself when it lies outside the copied tree.
  Entity* operator()(Entity* original) const;

 private:
  std::unordered_map<const Entity*, Entity*> copies_;
};

/// Specialise to teach content a new field type. A class needs no specialisation when it has either
/// `static void Describe(Type<T>&)` (read as a map of its fields) or a member
/// `void Read(const Node&, Reader&)`; one of the latter kind that holds references also has
/// `void CopyFrom(const T&, const CopyMap&)`.
template <class T>
struct Codec;

template <class T>
void ReadField(const Node& node, Reader& reader, T& out) {
  Codec<T>::Read(node, reader, out);
}

/// Assigns, pointing references into the copied tree at their copies.
template <class T>
void CopyField(T& to, const T& from, const CopyMap& copies) {
  if constexpr (requires { Codec<T>::Copy(to, from, copies); }) {
    Codec<T>::Copy(to, from, copies);
  } else if constexpr (requires { to.CopyFrom(from, copies); }) {
    to.CopyFrom(from, copies);
  } else {
    to = from;
  }
}

namespace detail {
void ReadPlain(const Node& node, bool& out);
void ReadPlain(const Node& node, int& out);
void ReadPlain(const Node& node, float& out);
void ReadPlain(const Node& node, double& out);
void ReadPlain(const Node& node, std::string& out);
void ReadPlain(const Node& node, Vec2& out);
void ReadPlain(const Node& node, Vec3& out);  // [x, y, z], or one number for all three
void ReadPlain(const Node& node, Vec4& out);
void ReadPlain(const Node& node, Quat& out);   // Euler angles
void ReadPlain(const Node& node, Color& out);  // [r, g, b], [r, g, b, a], "#rrggbb" or "#rrggbbaa"

struct EnumEntry {
  std::string_view name;
  int value;
};
void DeclareEnum(const std::type_info& type, std::vector<EnumEntry> entries);
/// A name, or a list of names whose values are combined as flags.
int ReadEnum(const Node& node, const std::type_info& type);
}  // namespace detail

template <class T>
requires detail::OneOf<T, bool, int, float, double, std::string, Vec2, Vec3, Vec4, Quat, Color>
struct Codec<T> {
  static void Read(const Node& node, Reader&, T& out) { detail::ReadPlain(node, out); }
};

template <class T>
requires std::is_enum_v<T>
struct Codec<T> {
  static void Read(const Node& node, Reader&, T& out) {
    out = static_cast<T>(detail::ReadEnum(node, typeid(T)));
  }
};

template <class T>
requires requires(T& value, const Node& node, Reader& reader) { value.Read(node, reader); }
struct Codec<T> {
  static void Read(const Node& node, Reader& reader, T& out) { out.Read(node, reader); }
};

template <class T>
struct Codec<Handle<T>> {
  static void Read(const Node& node, Reader& reader, Handle<T>& out) {
    const auto accepts = []([[maybe_unused]] Entity& entity) {
      if constexpr (std::same_as<T, Entity>) {
        return true;
      } else {
        return dynamic_cast<T*>(&entity) != nullptr;
      }
    };
    out = static_cast<T*>(reader.Resolve(node, typeid(T), accepts));
  }
  static void Copy(Handle<T>& to, const Handle<T>& from, const CopyMap& copies) {
    to = static_cast<T*>(copies(from.entity()));
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static void Read(const Node& node, Reader& reader, std::vector<T>& out) {
    const std::vector<Node>& items = node.AsList();
    out.clear();
    out.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) ReadField(items[i], reader, out[i]);
  }
  static void Copy(std::vector<T>& to, const std::vector<T>& from, const CopyMap& copies) {
    to.clear();
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) CopyField(to[i], from[i], copies);
  }
};

template <class T, size_t N>
struct Codec<std::array<T, N>> {
  static void Read(const Node& node, Reader& reader, std::array<T, N>& out) {
    const std::vector<Node>& items = node.AsList();
    if (items.size() > N) node.Fail("expected at most " + std::to_string(N) + " items");
    for (size_t i = 0; i < items.size(); ++i) ReadField(items[i], reader, out[i]);
  }
  static void Copy(std::array<T, N>& to, const std::array<T, N>& from, const CopyMap& copies) {
    for (size_t i = 0; i < N; ++i) CopyField(to[i], from[i], copies);
  }
};

}  // namespace lodestone
