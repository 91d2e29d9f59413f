#pragma once

#include "engine/physics/detail/collider_proxy.h"

namespace lodestone {

/// Finds colliders by place. Visits come in no particular order, and must not change the tree.
class ColliderTree {
 public:
  bool empty() const { return tree_.empty(); }

  /// Adds the collider, or follows its new bounds.
  void Place(ColliderProxy& proxy) {
    btDbvtVolume volume =
        btDbvtVolume::FromMM(ToBullet(proxy.bounds.min), ToBullet(proxy.bounds.max));
    if (proxy.leaf) {
      tree_.update(proxy.leaf, volume, kLeeway);
    } else {
      proxy.leaf = tree_.insert(volume, &proxy);
    }
  }
  void Remove(ColliderProxy& proxy) {
    if (proxy.leaf) tree_.remove(std::exchange(proxy.leaf, nullptr));
  }

  /// Calls `visit(ColliderProxy&)` for those whose box, and every box above it, `reaches` accepts.
  template <class Test, class Visit>
  void Search(Test&& reaches, Visit&& visit) const {
    if (tree_.m_root) Descend(*tree_.m_root, reaches, visit);
  }
  template <class Visit>
  void ForEachIn(const Bounds& region, Visit&& visit) const {
    Search([&](const Bounds& box) { return Overlap(box, region); }, visit);
  }

 private:
  /// How far a collider that has moved once can move again before the tree changes.
  static constexpr float kLeeway = 0.2f;

  template <class Test, class Visit>
  static void Descend(const btDbvtNode& node, Test& reaches, Visit& visit) {
    if (!reaches(Bounds{FromBullet(node.volume.Mins()), FromBullet(node.volume.Maxs())})) return;
    if (node.isleaf()) return visit(*static_cast<ColliderProxy*>(node.data));
    Descend(*node.childs[0], reaches, visit);
    Descend(*node.childs[1], reaches, visit);
  }

  btDbvt tree_;
};

}  // namespace lodestone
