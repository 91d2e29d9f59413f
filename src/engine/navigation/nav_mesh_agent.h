#pragma once

#include <optional>

#include "engine/core/component.h"

namespace lodestone {

class NavMesh;
class NavMeshSurface;

/// Walks its object over a navigation mesh, facing the way it goes. Writing the object's position
/// puts the agent there. Orders given while it is off any mesh are kept until it is on one.
class NavMeshAgent final : public Component {
 public:
  static void Describe(Type<NavMeshAgent>& type);

  /// Also true while a mesh is being built, since orders given meanwhile are carried out.
  bool isOnNavMesh() const;
  /// The reachable point nearest to the one asked for; the object's position when there is none.
  Vec3 destination() const;
  void SetDestination(Vec3 goal);
  /// Along the way there.
  float remainingDistance() const;
  Vec3 velocity() const;
  /// Brakes, and keeps the destination.
  void Stop() { stopped_ = true; }
  void Resume() { stopped_ = false; }
  bool stopped() const { return stopped_; }

  float speed = 3.5f;
  float acceleration = 8;
  /// Degrees per second.
  float angularSpeed = 120;
  /// It starts to brake this far from the destination.
  float stoppingDistance = 0;

 private:
  friend class Navigation;

  void OnEnable() override;
  void OnDisable() override;
  /// The mesh that the agent stands on; null after its object has been put elsewhere.
  NavMesh* mesh() const;
  void Attach();
  void Detach();
  void Steer();
  void MoveObject();

  Handle<NavMeshSurface> surface_;
  int walker_ = 0;
  Vec3 placedAt_;
  std::optional<Vec3> goal_;
  Vec3 reachable_;
  bool stopped_ = false;
};

}  // namespace lodestone
