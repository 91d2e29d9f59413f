#pragma once

#include <memory>

#include "engine/content/asset.h"
#include "engine/core/math.h"

namespace lodestone {

class Object;
struct Blueprint;

/// An object tree in a file of its own, under "templates", to be placed by scenes or by code.
class Template final : public Asset {
 public:
  static void Describe(Type<Template>& type) { type.Folder("templates"); }
  Template();
  ~Template() override;
  void Read(const Node& node, Reader& reader);

  /// A new copy under `parent`, or at the root of the active scene, awake on return. Null, with an
  /// error logged, when the template has a mistake.
  Object* Instantiate(Object* parent = nullptr) const;
  /// The same at a world pose.
  Object* Instantiate(Vec3 position, Quat rotation, Object* parent = nullptr) const;

 private:
  std::unique_ptr<const Blueprint> blueprint_;
};

}  // namespace lodestone
