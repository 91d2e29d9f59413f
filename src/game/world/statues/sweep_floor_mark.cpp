/*
 * Works out once which floor squares a statue's sweep covers, shows them as a mesh and answers
 * Covers from the same grid. Paint lays the grid round the head, asks Swept about the middle of
 * each cell and the statue whether its head is seen from eye height there, and enters the cells
 * that pass both in cells_ and in the mesh. Nothing is worked out again if the statue or the cover
 * moves later.
 */
#include "game/world/statues/sweep_floor_mark.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/world/statues/laser_statue.h"

namespace lodestone {

LODESTONE_REGISTER(SweepFloorMark);

void SweepFloorMark::Describe(Type<SweepFloorMark>& type) {
  type.Field("Statue", &SweepFloorMark::Statue);
  type.Field("Sweep", &SweepFloorMark::Sweep);
  type.Field("SweepAngle", &SweepFloorMark::SweepAngle);
  type.Field("BodyRadius", &SweepFloorMark::BodyRadius);
  type.Field("EyeHeight", &SweepFloorMark::EyeHeight);
  type.Field("CellSize", &SweepFloorMark::CellSize);
}

// In the first frame rather than at the start, so that every collider of the scene is in place
// for the sight rays.
void SweepFloorMark::Update() {
  if (painted_) return;
  // Set before painting, so a Paint that gives up for want of a statue or volume is not tried
  // again.
  painted_ = true;
  Paint();
}

bool SweepFloorMark::Swept(Vec3 point) const {
  const Object& head = *Statue->StatueHeadTransform;
  const Object& statue = Statue->object();
  // The sweep volume in the head's frame at rest, which turns about the head's vertical axis.
  const Vec3 centre = Sweep->center(), half = Sweep->size() * 0.5f;
  const Vec3 forward = Normalized(Vec3(statue.forward().x, 0, statue.forward().z));
  const Vec3 right(forward.z, 0, -forward.x);
  const Vec3 from = point - head.position();
  // The point seen from above, as sideways and ahead of the statue's front: 3 to the right and 4
  // ahead gives (3, 4) and a distance of 5.
  const Vec2 at(Dot(from, right), Dot(from, forward));
  const float distance = Length(at);
  if (distance < 1e-3f) return false;
  // The turn that brings the volume nearest to the point: straight at it, as far as the head goes.
  const float bearing = std::atan2(at.x, at.y);
  // With a SweepAngle of 50, a point at 30 degrees is faced squarely and lies at (0, distance).
  // One at 70 degrees leaves 20 over, so at distance 10 it lies at about (3.4, 9.4) in the turned
  // head's frame.
  const float turn = std::clamp(bearing, -SweepAngle * kDegToRad, SweepAngle * kDegToRad);
  const Vec2 local(distance * std::sin(bearing - turn), distance * std::cos(bearing - turn));
  // How far the point lies outside the volume's rectangle on each axis, 0 when within it; together
  // they give the distance to its nearest edge or corner.
  const float dx = std::max(std::abs(local.x - centre.x) - half.x, 0.0f);
  const float dz = std::max(std::abs(local.y - centre.z) - half.z, 0.0f);
  return std::hypot(dx, dz) <= BodyRadius;
}

void SweepFloorMark::Paint() {
  if (!Statue || !Statue->StatueHeadTransform || CellSize <= 0) return;
  if (!Sweep) Sweep = Statue->ScanCollider;
  if (!Sweep) return;
  const Vec3 centre = Sweep->center(), half = Sweep->size() * 0.5f;
  // The volume's farthest corner from the head's axis, plus the body, so no turn reaches beyond
  // the grid. A centre 5 ahead with half sizes 1 and 5 gives hypot(1, 10) + 0.5, about 10.55, and
  // 85 cells of 0.25 to a side.
  const float reach =
      std::hypot(std::abs(centre.x) + half.x, std::abs(centre.z) + half.z) + BodyRadius;
  const Vec3 head = Statue->StatueHeadTransform->position();
  const float floor = object().position().y;
  side_ = static_cast<int>(std::ceil(2 * reach / CellSize));
  origin_ = Vec3(head.x - reach, floor, head.z - reach);
  cells_.assign(static_cast<size_t>(side_) * static_cast<size_t>(side_), false);

  mesh_.Clear();
  const Vec3 up = kUp;
  for (int row = 0; row < side_; ++row) {
    for (int column = 0; column < side_; ++column) {
      const Vec3 corner =
          origin_ + Vec3(static_cast<float>(column), 0, static_cast<float>(row)) * CellSize;
      const Vec3 middle = corner + Vec3(CellSize, 0, CellSize) * 0.5f;
      if (!Swept(middle) || !Statue->SeesHeadFrom(middle + up * EyeHeight)) continue;
      cells_[static_cast<size_t>(row * side_ + column)] = true;
      const auto vertex = [&](Vec3 world) {
        // The grid lies along the world's axes, while the mesh is drawn in this object's space.
        return Vertex{.position = object().InverseTransformPoint(world), .normal = kUp};
      };
      mesh_.AddQuad(vertex(corner), vertex(corner + Vec3(0, 0, CellSize)),
                    vertex(corner + Vec3(CellSize, 0, CellSize)),
                    vertex(corner + Vec3(CellSize, 0, 0)));
    }
  }
  mesh_.RecalculateBounds();
  if (auto* renderer = GetComponent<MeshRenderer>()) renderer->mesh = &mesh_;
}

bool SweepFloorMark::CellOf(Vec3 point, int& column, int& row) const {
  // There is no grid until Paint has laid one.
  if (side_ == 0) return false;
  // Rounded down rather than cut off: -0.4 must become -1 and fall outside, where a bare cast
  // would make it cell 0.
  column = static_cast<int>(std::floor((point.x - origin_.x) / CellSize));
  row = static_cast<int>(std::floor((point.z - origin_.z) / CellSize));
  return column >= 0 && row >= 0 && column < side_ && row < side_;
}

bool SweepFloorMark::Covers(Vec3 point) const {
  int column = 0, row = 0;
  // The index is valid only once CellOf has said yes, so the order of the two tests matters.
  return CellOf(point, column, row) && cells_[static_cast<size_t>(row * side_ + column)];
}

}  // namespace lodestone
