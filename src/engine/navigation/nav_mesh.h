#pragma once

#include <memory>
#include <optional>
#include <span>

#include "engine/core/math.h"

class dtCrowd;
class dtNavMesh;

namespace lodestone {

/// The walker for whom a navigation mesh is built.
struct NavMeshSettings {
  float agentRadius = 1;
  float agentHeight = 2;
  /// The highest step.
  float agentClimb = 0.4f;
  /// Degrees.
  float maxSlope = 35;
  /// The detail of the outline. Time and memory grow with its inverse square.
  float cellSize = 0.3f;
};

/// A walkable surface, and the walkers on it. They keep out of each other's way.
class NavMesh {
 public:
  /// Builds from the triangles within `region`, three corners each. Safe on any thread. Throws
  /// `std::runtime_error` with the reason when there is nothing to walk on, or far too much.
  NavMesh(std::span<const Vec3> triangles, const Bounds& region, const NavMeshSettings& settings);
  ~NavMesh();

  std::optional<Vec3> NearestPoint(Vec3 point, float maxDistance) const;

  /// The new walker's index; nothing when the mesh is full. `position` is on the mesh.
  std::optional<int> AddWalker(Vec3 position);
  void RemoveWalker(int walker);
  /// Plans a way to the reachable point nearest to `goal`, and gives that point.
  Vec3 SendWalker(int walker, Vec3 goal);
  void SetPace(int walker, float speed, float acceleration);
  void Advance(float seconds);
  Vec3 Position(int walker) const;
  Vec3 Velocity(int walker) const;
  /// Along the planned way.
  float RemainingDistance(int walker) const;

 private:
  const NavMeshSettings settings_;
  std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh_;
  std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
};

}  // namespace lodestone
