#pragma once

// A kind of asset derives from `Asset`, names its folder in `Describe` and is registered:
//
//   static void Describe(Type<Material>& type) { type.Folder("materials"); ... }
//
// How a file becomes the asset depends on what the class has:
//   - `static std::unique_ptr<T> Decode(std::string_view bytes)`: any format. It may run on the
//     loader thread, so it touches no handle or service. It throws `ContentError` with the reason;
//     the file's name is added.
//   - otherwise the file is YAML, read on the main thread by `void Read(const Node&, Reader&)` or
//     else as the described fields. Content may also write such an asset in place of its path.
//   - `static std::unique_ptr<T> Builtin(std::string_view name)`, in addition: assets that need no
//     file, such as the mesh `cube`; null for an unknown name.
//
// Loaded assets are shared and live until shutdown. An asset made at run time is owned by its
// maker, in a `std::unique_ptr`.

#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/reflection.h"

namespace lodestone {

class Asset : public Entity {
 public:
  using AssetTag = void;

  /// The file's name without folder and extension.
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// Within the content; empty for an asset made at run time.
  const std::string& path() const { return path_; }

 private:
  friend class Content;
  std::string name_;
  std::string path_;
};

namespace detail {
Asset* LoadAsset(const std::type_info& type, std::string_view path, bool required);
}

/// The asset at a path such as "materials/stone.yaml", or a built-in one. Logs an error and gives
/// null when it is missing or damaged.
template <class T>
T* LoadAsset(std::string_view path) {
  return static_cast<T*>(detail::LoadAsset(typeid(T), path, true));
}

/// The same, except that a missing file is no error.
template <class T>
T* LoadAssetIfPresent(std::string_view path) {
  return static_cast<T*>(detail::LoadAsset(typeid(T), path, false));
}

}  // namespace lodestone
