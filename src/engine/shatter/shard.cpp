/*
 * Cuts a solid made of loose triangles into two along a plane. FromMesh bakes a mesh, its
 * transform and its tint into a flat list with three corners to a triangle; Cut sorts and splits
 * those triangles by side, gathers the points where edges cross the plane, and closes both halves
 * with a cap. The cap is the convex outline of those points, so the result fits convex solids. Cut
 * leaves its source as it was, and its halves can be cut again.
 */
#include "engine/shatter/shard.h"

#include <array>
#include <span>

namespace lodestone {
namespace {

/// Fresh breaks are darker than the weathered outside.
constexpr Color kCutShade{0.7f, 0.68f, 0.65f, 1};

// A blend of two unit normals is shorter than one, so it is normalised again.
Vertex Between(const Vertex& a, const Vertex& b, float t) {
  return {Lerp(a.position, b.position, t), Normalized(Lerp(a.normal, b.normal, t)),
          Lerp(a.uv, b.uv, t), Lerp(a.color, b.color, t)};
}

/// What is left of a triangle on one side of a plane.
struct Remnant {
  void Add(const Vertex& corner) { corners[count++] = corner; }
  std::span<const Vertex> polygon() const { return {corners.data(), count}; }

  // Four is enough: a triangle that the plane splits has at most two corners on one side, plus the
  // two crossings. Add does not check the bound.
  std::array<Vertex, 4> corners;
  size_t count = 0;
};

void AddPolygon(Shard& shard, std::span<const Vertex> polygon) {
  // A fan around the first corner, which is right only for convex polygons. A quad gives 0, 1, 2
  // and 0, 2, 3; fewer than three corners give nothing.
  for (size_t i = 2; i < polygon.size(); ++i) {
    shard.corners.insert(shard.corners.end(), {polygon[0], polygon[i - 1], polygon[i]});
  }
}

/// Anticlockwise, by Andrew's monotone chain.
std::vector<Vec2> ConvexOutline(std::vector<Vec2> points) {
  // Turns below this count as straight, which drops repeated points and points along a straight
  // edge.
  constexpr float kLeastTurn = 1e-9f;
  std::ranges::sort(points, {}, [](Vec2 point) { return std::pair(point.x, point.y); });
  std::vector<Vec2> outline;
  for (int chain = 0; chain < 2; ++chain) {
    // The second pass runs over the reversed points and adds the other half of the outline.
    // `start` keeps it from removing corners of the first.
    const size_t start = outline.size();
    for (const Vec2& point : points) {
      while (outline.size() >= start + 2) {
        const Vec2 last = outline.back() - outline[outline.size() - 2];
        const Vec2 next = point - outline.back();
        // The cross product is positive for a left turn. For (0,0), (1,0), (2,0) it is 0 and the
        // middle point goes; for (0,0), (1,0), (1,1) it is 1 and the point stays.
        if (last.x * next.y - last.y * next.x > kLeastTurn) break;
        outline.pop_back();
      }
      outline.push_back(point);
    }
    outline.pop_back();  // It begins the other chain.
    std::ranges::reverse(points);
  }
  return outline;
}

/// Closes a cut with a face that looks along `normal`. `rim` is not empty.
void AddCap(Shard& shard, const std::vector<Vec3>& rim, Vec3 normal) {
  // The helper axis must not be parallel to the normal, or the cross product would vanish. With
  // `v` taken from `normal` and `u`, an anticlockwise outline in the plane faces along `normal`.
  const Vec3 u = Normalized(Cross(normal, std::abs(normal.y) < 0.5f ? kUp : kRight));
  const Vec3 v = Cross(normal, u);
  const Vec3 origin = rim.front();
  std::vector<Vec2> flat;
  flat.reserve(rim.size());
  for (const Vec3& point : rim) flat.emplace_back(Dot(point - origin, u), Dot(point - origin, v));

  std::vector<Vertex> cap;
  for (const Vec2& point : ConvexOutline(std::move(flat))) {
    cap.push_back({origin + u * point.x + v * point.y, normal, point, shard.cutColor});
  }
  AddPolygon(shard, cap);
}

}  // namespace

Shard Shard::FromMesh(const Mesh& mesh, const Mat4& transform, Color tint) {
  Shard shard{.cutColor = tint * kCutShade};
  const float handedness = glm::determinant(glm::mat3(transform));
  // A transform that flattens the mesh has no inverse for the normals, so the shard stays empty.
  if (handedness == 0) return shard;
  const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(transform)));
  shard.corners.reserve(mesh.indices.size());
  for (const uint32_t index : mesh.indices) {
    const Vertex& vertex = mesh.vertices[index];
    shard.corners.push_back({transform * Vec4(vertex.position, 1),
                             Normalized(normals * vertex.normal), vertex.uv, vertex.color * tint});
  }
  // Mirroring turns the triangles inside out. Reversing the whole list turns a, b, c, d, e, f into
  // f, e, d, c, b, a, which flips each triangle and keeps its corners together.
  if (handedness < 0) std::ranges::reverse(shard.corners);
  return shard;
}

Bounds Shard::bounds() const {
  if (corners.empty()) return {};
  Bounds box{corners.front().position, corners.front().position};
  for (const Vertex& corner : corners) box.Encapsulate(corner.position);
  return box;
}

std::optional<std::pair<Shard, Shard>> Shard::Cut(Vec3 point, Vec3 normal) const {
  normal = Normalized(normal);
  Shard behind{.cutColor = cutColor}, ahead{.cutColor = cutColor};
  behind.corners.reserve(corners.size());
  ahead.corners.reserve(corners.size());
  std::vector<Vec3> rim;

  for (size_t first = 0; first + 2 < corners.size(); first += 3) {
    Remnant back, front;
    for (size_t edge = 0; edge < 3; ++edge) {
      const Vertex& from = corners[first + edge];
      const Vertex& to = corners[first + (edge + 1) % 3];
      const float fromHeight = Dot(from.position - point, normal);
      const float toHeight = Dot(to.position - point, normal);
      (fromHeight > 0 ? front : back).Add(from);
      if ((fromHeight > 0) == (toHeight > 0)) continue;
      // The heights lie on different sides, so the divisor is never zero. From 2 to -1 the
      // crossing is at 2/3 of the edge. A corner at exactly 0 counts as behind.
      const Vertex crossing = Between(from, to, fromHeight / (fromHeight - toHeight));
      // Both sides take the crossing at this point of the walk, so each polygon keeps the
      // triangle's winding.
      back.Add(crossing);
      front.Add(crossing);
      rim.push_back(crossing.position);
    }
    AddPolygon(behind, back.polygon());
    AddPolygon(ahead, front.polygon());
  }
  if (behind.corners.empty() || ahead.corners.empty()) return std::nullopt;
  if (!rim.empty()) {
    // Each cap faces out of its own half: the one behind looks along the normal, the one ahead
    // against it.
    AddCap(behind, rim, normal);
    AddCap(ahead, rim, -normal);
  }
  return std::pair(std::move(behind), std::move(ahead));
}

}  // namespace lodestone
