/*
 * Builds the named meshes out of a few general shapes. `Builtin` finds the builder in a table,
 * runs it on a new mesh and then computes the bounds. Builders use flat faces, whose winding,
 * normal and texture coordinates `AddFace` works out, or smooth surfaces, which `AddTurned` sweeps
 * about the y axis. Both append to the mesh, so a builder can combine several calls.
 */
#include <span>

#include "engine/core/random.h"
#include "engine/render/mesh.h"

namespace lodestone {
namespace {

constexpr float kHalf = 0.5f;
constexpr int kRoundSides = 20;
// From the equator of a half sphere to its pole: 90 degrees in steps of 18.
constexpr int kQuarterSteps = 5;
constexpr float kBevel = 0.06f;

/// Lays a picture upright over the side of the unit cube that `normal` points to most.
Vec2 BoxUv(Vec3 position, Vec3 normal) {
  const Vec3 size = glm::abs(normal);
  if (size.y > size.x && size.y > size.z) {
    return Vec2(position.x, position.z * Sign(normal.y)) + kHalf;
  }
  // The signs keep the picture from being mirrored when seen from outside: at x = 0.5, u is 1 on
  // the side facing -z and 0 on the side facing +z.
  const float across = size.x > size.z ? position.z * Sign(normal.x) : -position.x * Sign(normal.z);
  return Vec2(across, position.y) + kHalf;
}

/// A flat face of three or four corners, in either direction, that looks away from `inside`.
void AddFace(Mesh& mesh, std::initializer_list<Vec3> corners, Vec3 inside = kZero) {
  std::vector<Vec3> ring(corners);
  // Only the first three corners count, so a fourth must lie in their plane.
  Vec3 normal = Normalized(Cross(ring[1] - ring[0], ring[2] - ring[0]));
  // `inside` must lie off the face's plane, or the product is 0 and the given direction stands.
  // The origin serves for shapes that surround it.
  if (Dot(normal, ring[0] - inside) < 0) {
    std::ranges::reverse(ring);
    normal = -normal;
  }
  const auto at = [&](size_t i) { return Vertex{ring[i], normal, BoxUv(ring[i], normal)}; };
  if (ring.size() == 3) {
    mesh.AddTriangle(at(0), at(1), at(2));
  } else {
    mesh.AddQuad(at(0), at(1), at(2), at(3));
  }
}

// Wraps round, so that callers can ask for the two axes after any other: after z (2) come 3 and 4,
// which are x and y.
Vec3 Axis(int index) {
  Vec3 axis;
  axis[index % 3] = 1;
  return axis;
}

/// The six sides of the unit cube, each drawn in from its edges by `inset`.
void AddSides(Mesh& mesh, float inset) {
  for (int axis = 0; axis < 3; ++axis) {
    const Vec3 u = Axis(axis + 1) * (kHalf - inset);
    const Vec3 v = Axis(axis + 2) * (kHalf - inset);
    for (const float side : {-kHalf, kHalf}) {
      // The inset shrinks a side but leaves it in its plane, 0.5 from the centre.
      const Vec3 middle = Axis(axis) * side;
      AddFace(mesh, {middle - u - v, middle + u - v, middle + u + v, middle - u + v});
    }
  }
}

void BuildCube(Mesh& mesh) { AddSides(mesh, 0); }

void BuildBevelledCube(Mesh& mesh) {
  constexpr float kInner = kHalf - kBevel;
  AddSides(mesh, kBevel);
  for (const float a : {-1.0f, 1.0f}) {
    for (const float b : {-1.0f, 1.0f}) {
      // Four pairs of signs times three axes make the twelve edges. Each strip runs from 0.5, 0.44
      // to 0.44, 0.5 across its edge, and so meets the borders of the two inset sides.
      for (int axis = 0; axis < 3; ++axis) {
        const Vec3 along = Axis(axis) * kInner;
        const Vec3 u = Axis(axis + 1) * a;
        const Vec3 v = Axis(axis + 2) * b;
        const Vec3 near = u * kHalf + v * kInner;
        const Vec3 far = u * kInner + v * kHalf;
        AddFace(mesh, {near - along, near + along, far + along, far - along});
      }
      for (const float c : {-1.0f, 1.0f}) {
        const Vec3 signs(a, b, c);
        // With all signs positive the three corners are (0.5, 0.44, 0.44), (0.44, 0.5, 0.44) and
        // (0.44, 0.44, 0.5), where the strips end.
        const auto corner = [&](int axis) { return signs * (kInner + Axis(axis) * kBevel); };
        AddFace(mesh, {corner(0), corner(1), corner(2)});
      }
    }
  }
  mesh.keepsBevel = true;
}

void BuildWedge(Mesh& mesh) {
  // The slope passes through the origin, which therefore cannot tell its two sides apart; this
  // point lies within the wedge.
  const Vec3 inside(0, -kHalf / 2, kHalf / 2);
  const Vec3 side = kRight * kHalf;
  const std::array<Vec3, 3> outline{{{0, -kHalf, -kHalf}, {0, -kHalf, kHalf}, {0, kHalf, kHalf}}};
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec3 from = outline[i];
    const Vec3 to = outline[(i + 1) % outline.size()];
    AddFace(mesh, {from - side, from + side, to + side, to - side}, inside);
  }
  for (const Vec3& end : {side, -side}) {
    AddFace(mesh, {outline[0] + end, outline[1] + end, outline[2] + end}, inside);
  }
}

/// The direction from the y axis to a corner of a regular polygon. The last corner is the first.
Vec3 Around(int corner, int corners) {
  // The remainder makes the closing corner exactly equal to the first, with no rounding gap.
  // Corner 0 points to -z, and a quarter turn on is +x.
  const float angle = 2 * kPi * static_cast<float>(corner % corners) / static_cast<float>(corners);
  return {std::sin(angle), 0, -std::cos(angle)};
}

/// A point of an outline that is turned about y: x is the distance from the axis.
struct ProfilePoint {
  Vec2 position;
  Vec2 normal;
};

/// A smooth surface. The outline runs upwards where the surface faces away from the axis.
void AddTurned(Mesh& mesh, const std::vector<ProfilePoint>& profile, int sides = kRoundSides) {
  const auto first = static_cast<uint32_t>(mesh.vertices.size());
  // One more than the sides: the first and last vertex of a ring share a place but have u = 0 and
  // u = 1, so that the picture closes without running backwards.
  const auto stride = static_cast<uint32_t>(sides + 1);
  for (size_t row = 0; row < profile.size(); ++row) {
    const auto& [position, normal] = profile[row];
    for (int side = 0; side <= sides; ++side) {
      const Vec3 out = Around(side, sides);
      // The outline needs at least two points, or this divides by zero.
      const Vec2 uv = Vec2(side, row) / Vec2(sides, profile.size() - 1);
      mesh.vertices.push_back(
          {out * position.x + kUp * position.y, Normalized(out * normal.x + kUp * normal.y), uv});
    }
  }
  for (uint32_t row = 0; row + 1 < profile.size(); ++row) {
    for (uint32_t side = 0; side + 1 < stride; ++side) {
      // With 20 sides a ring has 21 vertices, so row 1, side 2 gives first + 23, and the vertex
      // above it is first + 44.
      const uint32_t low = first + row * stride + side;
      const uint32_t high = low + stride;
      // A ring on the axis is a single point.
      if (profile[row + 1].position.x > 0) {
        mesh.indices.insert(mesh.indices.end(), {low, high, high + 1});
      }
      // The lower ring's two corners coincide on the axis, which would leave this triangle without
      // area.
      if (profile[row].position.x > 0) {
        mesh.indices.insert(mesh.indices.end(), {low, high + 1, low + 1});
      }
    }
  }
}

void AddBottom(Mesh& mesh) {
  AddTurned(mesh, {{{0, -kHalf}, {0, -1}}, {{kHalf, -kHalf}, {0, -1}}});
}

// The three parts share no vertices, so each rim has two sets of normals and stays sharp. The
// outline goes out along the bottom, up the side and back in along the top, which keeps the fronts
// outside.
void BuildCylinder(Mesh& mesh) {
  AddBottom(mesh);
  AddTurned(mesh, {{{kHalf, -kHalf}, {1, 0}}, {{kHalf, kHalf}, {1, 0}}});
  AddTurned(mesh, {{{kHalf, kHalf}, {0, 1}}, {{0, kHalf}, {0, 1}}});
}

void BuildCone(Mesh& mesh) {
  AddBottom(mesh);
  // The side runs along (-0.5, 1), and (1, 0.5) is at right angles to it: -0.5 + 0.5 = 0.
  AddTurned(mesh, {{{kHalf, -kHalf}, {1, kHalf}}, {{0, kHalf}, {1, kHalf}}});
}

/// Two half spheres whose centres lie `gap` apart.
void AddRounded(Mesh& mesh, float gap) {
  std::vector<ProfilePoint> profile;
  for (int step = -kQuarterSteps; step <= kQuarterSteps; ++step) {
    const float angle = kPi / 2 * static_cast<float>(step) / kQuarterSteps;
    const bool pole = std::abs(step) == kQuarterSteps;
    // The cosine of a rounded right angle is not quite 0, but `AddTurned` looks for an x of
    // exactly 0 at the poles.
    const Vec2 normal(pole ? 0 : std::cos(angle), std::sin(angle));
    const Vec2 shift(0, gap / 2);
    if (step <= 0) profile.push_back({normal * kHalf - shift, normal});
    // With a gap the equator is added twice, once for each half, and the band between the two is
    // the capsule's straight side. A sphere has it once.
    if (step > 0 || (step == 0 && gap > 0)) profile.push_back({normal * kHalf + shift, normal});
  }
  AddTurned(mesh, profile);
}

void BuildSphere(Mesh& mesh) { AddRounded(mesh, 0); }
void BuildCapsule(Mesh& mesh) { AddRounded(mesh, 1); }

void BuildTorus(Mesh& mesh) {
  constexpr float kTubeRadius = 0.05f;
  constexpr int kTubeSides = 8;
  constexpr int kRingSides = 32;
  std::vector<ProfilePoint> profile;
  for (int step = 0; step <= kTubeSides; ++step) {
    const Vec3 out = Around(step, kTubeSides);
    const Vec2 normal(out.x, out.z);
    // The tube's centre is 0.45 from the axis, so its outer edge reaches 0.5.
    profile.push_back({Vec2(kHalf - kTubeRadius, 0) + normal * kTubeRadius, normal});
  }
  AddTurned(mesh, profile, kRingSides);
}

void BuildQuad(Mesh& mesh) {
  // The quad's plane holds the origin, so a point in front of it is given as the inside to turn
  // the face the other way.
  AddFace(mesh, {{-kHalf, -kHalf, 0}, {-kHalf, kHalf, 0}, {kHalf, kHalf, 0}, {kHalf, -kHalf, 0}},
          kForward);
}

void BuildDisc(Mesh& mesh) {
  constexpr int kSides = 32;
  const auto rim = [](int corner) {
    const Vec3 out = Around(corner, kSides) * kHalf;
    return Vec3(out.x, out.z, 0);
  };
  for (int side = 0; side < kSides; ++side) {
    AddFace(mesh, {kZero, rim(side), rim(side + 1)}, kForward);
  }
}

/// Flat facets between rings of corners, closed by a point below and one above. Each ring is given
/// by its radius and height; `roughness` moves the corners in or out by up to that share.
void AddFaceted(Mesh& mesh, int sides, std::initializer_list<Vec2> rings, float roughness) {
  // Starts from a constant, so that the shape is the same whenever it is built.
  RandomStream random(7);
  std::vector<Vec3> corners;
  for (const Vec2& ring : rings) {
    for (int side = 0; side < sides; ++side) {
      const Vec3 corner = Around(side, sides) * ring.x + kUp * ring.y;
      const Vec3 moved = corner + random.InsideUnitSphere() * (roughness * kHalf);
      // Keeps the corners within the unit cube, which a radius of 0.52 or a random move could
      // leave. All are settled before any face is made, so that neighbouring faces meet.
      corners.push_back(glm::clamp(moved, -kHalf, kHalf));
    }
  }
  const int top = static_cast<int>(rings.size()) - 1;
  const auto at = [&](int ring, int side) { return corners[ring * sides + side % sides]; };
  for (int side = 0; side < sides; ++side) {
    AddFace(mesh, {kDown * kHalf, at(0, side), at(0, side + 1)});
    AddFace(mesh, {kUp * kHalf, at(top, side), at(top, side + 1)});
    for (int ring = 0; ring < top; ++ring) {
      // Two triangles rather than a quad, since four moved corners need not lie in one plane.
      AddFace(mesh, {at(ring, side), at(ring + 1, side), at(ring + 1, side + 1)});
      AddFace(mesh, {at(ring, side), at(ring + 1, side + 1), at(ring, side + 1)});
    }
  }
}

void BuildCrystal(Mesh& mesh) { AddFaceted(mesh, 6, {{0.42f, -0.22f}, {kHalf, 0.18f}}, 0); }

void BuildRock(Mesh& mesh) {
  AddFaceted(mesh, 7, {{0.38f, -0.44f}, {0.52f, -0.15f}, {0.48f, 0.17f}, {0.3f, 0.42f}}, 0.25f);
}

constexpr std::pair<std::string_view, void (*)(Mesh&)> kPrimitives[] = {
    {"cube", BuildCube},       {"bevelled_cube", BuildBevelledCube},
    {"sphere", BuildSphere},   {"cylinder", BuildCylinder},
    {"cone", BuildCone},       {"capsule", BuildCapsule},
    {"quad", BuildQuad},       {"disc", BuildDisc},
    {"torus", BuildTorus},     {"wedge", BuildWedge},
    {"crystal", BuildCrystal}, {"rock", BuildRock},
};

}  // namespace

std::unique_ptr<Mesh> Mesh::Builtin(std::string_view name) {
  for (const auto& [primitive, build] : kPrimitives) {
    if (primitive != name) continue;
    auto mesh = std::make_unique<Mesh>();
    build(*mesh);
    mesh->RecalculateBounds();
    return mesh;
  }
  // An unknown name gives null, whereas `Decode` throws on bad input.
  return nullptr;
}

}  // namespace lodestone
