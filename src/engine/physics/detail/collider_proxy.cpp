/*
 * Keeps a collider's Bullet shape, pose and world box, and answers rays, sweeps, distance tests
 * and triangle requests from them. `Rebuild` lets the collider choose its shape through one of the
 * `Set` methods and empties the box, so a `ReadPose` must follow before the queries make sense.
 * Rays are cut to the box and solved in the shape's own frame, while sweeps and distance tests run
 * over the convex pieces that `ForEachPiece` yields.
 */
#include "engine/physics/detail/collider_proxy.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include <tuple>

#include "engine/core/time.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/detail/mesh_shape.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/render/mesh.h"

namespace lodestone {
namespace {

/// No shape is thinner, whatever its scale.
constexpr float kMinSize = 1e-3f;
// Bullet's margin around a hull, which lies outside the points and so thickens the hull on every
// side.
constexpr float kHullRim = 0.005f;
/// How far a clipped box reaches beyond the region that was asked for.
constexpr float kClipMargin = 1;
/// Keeps a surface that lies on the bounds inside them.
constexpr float kBoundsSlack = 0.01f;

// Keeps the sign, and with it any mirroring: -0.0002 becomes -0.001, while 2 stays 2.
// `RaycastMesh` divides by the result.
Vec3 AwayFromZero(Vec3 scale) {
  for (int axis = 0; axis < 3; ++axis) {
    scale[axis] = Sign(scale[axis]) * std::max(std::abs(scale[axis]), kMinSize);
  }
  return scale;
}

/// Appends a triangle of a convex shape around `inside`, facing outwards.
void AppendOutward(std::vector<Vec3>& corners, Vec3 inside, Vec3 a, Vec3 b, Vec3 c) {
  // The cross product is the triangle's normal; if it points towards `inside`, swapping two
  // corners turns the winding round.
  if (Dot(Cross(b - a, c - a), a - inside) < 0) std::swap(b, c);
  corners.insert(corners.end(), {a, b, c});
}

}  // namespace

// `trigger` and `character` are fixed here for the proxy's lifetime. The shape stays empty until
// the first `Rebuild`.
ColliderProxy::ColliderProxy(Collider& owner)
    : world(GetService<PhysicsWorld>()),
      collider(owner),
      id(world.NextColliderId()),
      trigger(owner.isTrigger()),
      character(dynamic_cast<CharacterCapsule*>(&owner)) {
  world.MarkStale(*this);
}

ColliderProxy::~ColliderProxy() { world.Remove(*this); }

// Destroys the shape held so far and makes the new one in its place, so whatever still uses the
// old one must let go first. The user pointer leads from a Bullet shape back to this proxy.
template <class Shape, class... Args>
Shape& ColliderProxy::Emplace(Args&&... args) {
  Shape& made = storage_.emplace<Shape>(std::forward<Args>(args)...);
  made.setUserPointer(this);
  shape_ = &made;
  return made;
}

void ColliderProxy::SetBox(Vec3 size) {
  // Bullet wants half extents: a size of (2, 0, -4) becomes (1, 0.0005, 2).
  Emplace<btBoxShape>(ToBullet(glm::max(glm::abs(size), kMinSize) / 2.0f));
}

void ColliderProxy::SetSphere(float radius) { Emplace<btSphereShape>(std::max(radius, kMinSize)); }

void ColliderProxy::SetCapsule(float radius, float height) {
  radius = std::max(radius, kMinSize);
  // `height` includes both caps, while Bullet counts the stretch between them: radius 0.5 and
  // height 2 leave 1. A height below two radii leaves 0, which is a sphere.
  Emplace<btCapsuleShape>(radius, std::max(height - 2 * radius, 0.0f));
}

// Fewer than three indices make no triangle, hence the empty shape. A body that physics moves gets
// a hull even if triangles were asked for, since Bullet's triangle trees are meant for things that
// do not move dynamically.
void ColliderProxy::SetMesh(Mesh* mesh, bool convex) {
  if (!mesh || mesh->indices.size() < 3) {
    Emplace<btEmptyShape>();
  } else if (convex || (body && body->dynamic())) {
    SetHull(*mesh);
  } else {
    // Holds on to the unscaled triangles for as long as the scaling wrapper refers to them.
    triangles_ = world.ShapeOf(*mesh);
    Emplace<btScaledBvhTriangleMeshShape>(&triangles_->shape(), ToBullet(scale_));
  }
}

void ColliderProxy::SetHull(const Mesh& mesh) {
  std::vector<Vec3> points;
  points.reserve(mesh.vertices.size());
  for (const Vertex& vertex : mesh.vertices) points.push_back(vertex.position * scale_);
  // Sorting brings equal positions together, as `unique` removes neighbours alone. Vertices that
  // differ just in other attributes then count once.
  std::ranges::sort(points, {}, [](Vec3 p) { return std::tuple(p.x, p.y, p.z); });
  points.erase(std::unique(points.begin(), points.end()), points.end());

  auto& hull = Emplace<btConvexHullShape>(&points[0].x, static_cast<int>(points.size()),
                                          static_cast<int>(sizeof(Vec3)));
  hull.setMargin(kHullRim);
  // The constructor measured the box with the default margin, so it is measured again with the new
  // one.
  hull.recalcLocalAabb();
}

void ColliderProxy::Rebuild() {
  layer = collider.object().layer();
  meets = world.LayersMeeting(layer);
  // Set before `BuildShape`, because `SetMesh` and `SetHull` read it.
  scale_ = AwayFromZero(collider.object().worldScale());
  collider.BuildShape(*this, scale_);
  needsRebuild = false;
  // Makes the next `ReadPose` compute the box even if the pose is the same, because the shape may
  // have changed.
  bounds = {};
}

// Compares clamped values on both sides; otherwise a scale below `kMinSize` would be reported as
// changed on each call.
bool ColliderProxy::scaleChanged() const {
  return DistanceSquared(AwayFromZero(collider.object().worldScale()), scale_) >
         kMinLength * kMinLength;
}

bool ColliderProxy::ReadPose() {
  const Object& object = collider.object();
  // A character's capsule stays upright however its object is turned.
  const btTransform now =
      ToBullet(object.TransformPoint(collider.center()), character ? kIdentity : object.rotation());
  const bool placed = bounds.min != bounds.max;
  if (now == pose && placed) return false;
  // Being placed for the first time, or again after a `Rebuild`, is not a movement.
  if (placed) movedAt = Time::now();
  pose = now;
  btVector3 min, max;
  shape_->getAabb(pose, min, max);
  bounds = {FromBullet(min), FromBullet(max)};
  return true;
}

Bounds ColliderProxy::localBounds() const {
  btVector3 min, max;
  shape_->getAabb(btTransform::getIdentity(), min, max);
  return {FromBullet(min), FromBullet(max)};
}

// The result encloses the turned region and may be larger: a unit cube seen from a pose turned 45
// degrees about one axis is 1.41 wide along the other two.
Bounds ColliderProxy::ToLocal(const Bounds& region) const {
  btVector3 min, max;
  btTransformAabb(ToBullet(region.min), ToBullet(region.max), 0, pose.inverse(), min, max);
  return {FromBullet(min), FromBullet(max)};
}

// Requires that the shape is a box. For a floor 1000 wide and a region from -1 to 1, the piece
// runs from -2 to 2. If the region lies well outside, both limits clamp to the same face and the
// piece is flat there.
Bounds ColliderProxy::ClipBox(const Bounds& region) const {
  const Vec3 half = FromBullet(std::get<btBoxShape>(storage_).getHalfExtentsWithMargin());
  const Bounds wanted = Grown(ToLocal(region), kClipMargin);
  return {glm::clamp(wanted.min, -half, half), glm::clamp(wanted.max, -half, half)};
}

std::optional<RaycastHit> ColliderProxy::Raycast(const Ray& ray, float length) const {
  const std::optional<Crossing> stretch = CrossBox(ray, length, Grown(bounds, kBoundsSlack));
  if (!stretch) return std::nullopt;
  // Multiplying by the basis from the left applies its transpose, which undoes the rotation. The
  // pose has no scale, so distances found locally hold in the world as well.
  const Ray local{FromBullet(pose.invXform(ToBullet(ray.origin))),
                  FromBullet(ToBullet(ray.direction) * pose.getBasis())};
  std::optional<RaycastHit> hit;
  if (std::holds_alternative<btBoxShape>(storage_)) {
    hit = RaycastBox(local, length);
  } else if (convex()) {
    hit = RaycastRounded(local, *stretch);
  } else if (std::holds_alternative<btScaledBvhTriangleMeshShape>(storage_)) {
    hit = RaycastMesh(local, *stretch);
  }
  if (hit) {
    hit->collider = collider;
    hit->point = ray.At(hit->distance);
    hit->normal = FromBullet(pose.getBasis() * ToBullet(hit->normal));
  }
  return hit;
}

std::optional<RaycastHit> ColliderProxy::RaycastBox(const Ray& local, float length) const {
  const std::optional<Crossing> crossing = CrossBox(local, length, localBounds());
  // Without an axis of entry there is no face to take the normal from, so it counts as a miss.
  if (!crossing || crossing->axis < 0) return std::nullopt;
  RaycastHit hit{.distance = crossing->enter};
  // The face that was entered looks against the ray: moving towards +x gives a normal of -x.
  hit.normal[crossing->axis] = -Sign(local.direction[crossing->axis]);
  return hit;
}

std::optional<RaycastHit> ColliderProxy::RaycastMesh(const Ray& local,
                                                     const Crossing& stretch) const {
  std::optional<RaycastHit> hit =
      triangles_->Raycast(local.At(stretch.enter) / scale_, local.At(stretch.leave) / scale_);
  if (hit) {
    hit->distance = Lerp(stretch.enter, stretch.leave, hit->distance);
    // Normals take the inverse of the scale to stay at right angles to the surface.
    hit->normal = glm::normalize(hit->normal / scale_);
  }
  return hit;
}

std::optional<RaycastHit> ColliderProxy::RaycastRounded(const Ray& local,
                                                        const Crossing& stretch) const {
  // A sphere of radius 0 turns the sweep into a ray. It starts where the ray enters the box, so
  // that distance is added back: entering at 4 and sweeping 0.5 gives 4.5.
  const btSphereShape point(0);
  const std::optional<SweepHit> hit =
      lodestone::Sweep({point, ToBullet(local.At(stretch.enter), kIdentity)}, local.direction,
                       stretch.leave - stretch.enter, 0, {*convex(), btTransform::getIdentity()});
  // A ray that begins inside the shape reports no hit.
  const bool startsInside = hit && hit->distance == 0 && hit->gap.width < 0;
  if (!hit || startsInside) return std::nullopt;
  return RaycastHit{.normal = hit->gap.normal, .distance = stretch.enter + hit->distance};
}

std::optional<SweepHit> ColliderProxy::Sweep(const Convex& mover, Vec3 direction, float length,
                                             float skin) const {
  std::optional<SweepHit> nearest;
  // The region covers the whole path plus the skin, or pieces along the way would be left out.
  ForEachPiece(Grown(Swept(mover.bounds(), direction * length), skin), [&](const Convex& piece) {
    const std::optional<SweepHit> hit = lodestone::Sweep(mover, direction, length, skin, piece);
    if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
  });
  return nearest;
}

bool ColliderProxy::IsWithin(float distance, const Convex& other) const {
  bool within = false;
  ForEachPiece(Grown(other.bounds(), distance), [&](const Convex& piece) {
    // The visit cannot be broken off, so the remaining pieces are skipped one by one.
    if (within) return;
    const std::optional<Gap> gap = FindGap(other, piece);
    // Finding no gap counts as within; a gap of exactly `distance` does not.
    within = !gap || gap->width < distance;
  });
  return within;
}

bool ColliderProxy::IsWithin(float distance, const ColliderProxy& other) const {
  const Bounds reach = Grown(bounds, distance);
  // Spares distant pairs the comparison of every piece with every piece.
  if (!Overlap(reach, other.bounds)) return false;
  bool within = false;
  other.ForEachPiece(reach,
                     [&](const Convex& piece) { within = within || IsWithin(distance, piece); });
  return within;
}

void ColliderProxy::AppendTriangles(std::vector<Vec3>& corners) const {
  const auto place = [&](const btVector3& local) { return FromBullet(pose * local); };
  const Vec3 middle = bounds.center();
  if (const auto* box = std::get_if<btBoxShape>(&storage_)) {
    // Bit n of a corner's number tells its side along axis n.
    constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                  {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    Vec3 at[8];
    for (int i = 0; i < 8; ++i) {
      btVector3 local;
      box->getVertex(i, local);
      at[i] = place(local);
    }
    for (const auto& [a, b, c, d] : kFaces) {
      // The order of corners in `kFaces` need not give the winding, as `AppendOutward` settles it.
      AppendOutward(corners, middle, at[a], at[b], at[c]);
      AppendOutward(corners, middle, at[a], at[c], at[d]);
    }
  } else if (convex()) {
    btShapeHull hull(convex());
    // Curved shapes are approximated by Bullet's hull; if that fails, nothing is appended.
    if (!hull.buildHull(0)) return;
    Vec3 inside;
    for (int i = 0; i < hull.numVertices(); ++i) {
      // The mean of the vertices lies within a convex shape, which is what `AppendOutward` needs.
      inside += place(hull.getVertexPointer()[i]) / static_cast<float>(hull.numVertices());
    }
    const auto at = [&](int i) {
      return place(hull.getVertexPointer()[hull.getIndexPointer()[i]]);
    };
    for (int i = 0; i < hull.numIndices(); i += 3) {
      AppendOutward(corners, inside, at(i), at(i + 1), at(i + 2));
    }
  } else {
    // Mirroring along one or three axes turns triangles inside out, so two corners are swapped. A
    // scale of (-1, -1, 1) has a positive product and needs no swap.
    const bool mirrored = scale_.x * scale_.y * scale_.z < 0;
    ForEachPiece(Grown(bounds, kBoundsSlack), [&](const Convex& piece) {
      // Boxes and other convex shapes were handled above, so each piece here is a triangle.
      const btVector3* at = static_cast<const btTriangleShape&>(piece.shape).m_vertices1;
      corners.insert(corners.end(),
                     {place(at[0]), place(at[mirrored ? 2 : 1]), place(at[mirrored ? 1 : 2])});
    });
  }
}

}  // namespace lodestone
