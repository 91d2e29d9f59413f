#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace lodestone {

class BoxCollider;
class LaserStatue;

/// Paints the floor where a statue's sweep finds a player who stands there: the ground its sweep
/// volume passes over, widened by the player's body, out of which the head can be seen from a
/// standing player's eye. Cover leaves its shadow unpainted. Put it, with a `MeshRenderer` that
/// gives the material, on an unrotated object at the floor's height; it paints in the first frame.
class SweepFloorMark final : public Component {
 public:
  static void Describe(Type<SweepFloorMark>& type);

  /// Whether the painted floor takes in the point; its height is not looked at.
  [[nodiscard]] bool Covers(Vec3 point) const;

  Handle<LaserStatue> Statue;
  /// The statue's sweep volume, on its head; the statue's own when left empty.
  Handle<BoxCollider> Sweep;
  /// How far the head turns to either side of the statue's front, in degrees.
  float SweepAngle = 50;
  /// The player's capsule: its radius, and the height of the eyes above the feet.
  float BodyRadius = 0.5f;
  float EyeHeight = 1.7f;
  /// The side of a painted square.
  float CellSize = 0.25f;

 private:
  void Update() override;
  void Paint();
  /// Whether a body standing there meets the sweep volume somewhere along its turn.
  bool Swept(Vec3 point) const;
  /// The cell a point lies in, if it is in the painted grid.
  bool CellOf(Vec3 point, int& column, int& row) const;

  Mesh mesh_;
  bool painted_ = false;
  /// Over the square round the head that the sweep can reach, row by row.
  std::vector<bool> cells_;
  Vec3 origin_;
  int side_ = 0;
};

}  // namespace lodestone
