#pragma once

#include <future>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/navigation/nav_mesh.h"

namespace lodestone {

/// A navigation mesh over the solid, bodiless colliders of its scene, as they stand at `Start`.
class NavMeshSurface final : public Component, public NavMeshSettings {
 public:
  static void Describe(Type<NavMeshSurface>& type);

  /// Until the mesh is there, or has failed with an error.
  bool building() const { return !finished_; }

  /// Of the box that the mesh is confined to: centred on the object, along the world's axes.
  Vec3 size{100, 40, 100};
  LayerMask layers = LayerMask::All();

 private:
  friend class Navigation;
  friend class NavMeshAgent;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void CollectMesh();

  std::future<std::unique_ptr<NavMesh>> build_;
  int64_t dueFrame_ = 0;
  bool finished_ = false;
  std::unique_ptr<NavMesh> mesh_;
};

}  // namespace lodestone
