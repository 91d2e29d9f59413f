/*
 * Builds a walkable mesh from loose triangles with Recast, and moves walkers over it with a Detour
 * crowd. The constructor narrows the region to where there is geometry, voxelises it, keeps the
 * floor where a walker fits, cuts that into polygons and loads them into Detour. A step that fails
 * throws, so a finished object has both a mesh and a crowd. Walkers are agent numbers of the
 * crowd: they are given a goal and a pace, and move when time is advanced.
 */
#include "engine/navigation/nav_mesh.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <utility>
#include <vector>

namespace lodestone {
namespace {

using glm::value_ptr;

constexpr float kCellHeight = 0.05f;
constexpr float kMinCellSize = 0.05f;
constexpr float kMaxCells = 2'000'000;
// In cells.
constexpr int kMinIslandArea = 8 * 8;
constexpr int kMergeArea = 20 * 20;
constexpr int kMaxEdgeLength = 40;
constexpr float kMaxOutlineError = 1.3f;
constexpr float kHeightSampleSpacing = 6;

constexpr unsigned short kWalkableFlag = 1;
constexpr int kMaxWalkers = 32;
/// One less than a crowd's corridors hold.
constexpr int kMaxPathPolygons = 255;
constexpr int kMaxCorners = 32;
/// How far off the mesh a goal may lie.
constexpr float kGoalReach = 50;
// In agent radii.
constexpr float kNeighbourRange = 6;
constexpr float kShortcutRange = 30;

void Require(bool condition, const char* reason = "the navigation mesh could not be built") {
  if (!condition) throw std::runtime_error(reason);
}

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

/// The part of `region` that holds geometry.
Bounds OccupiedPart(std::span<const Vec3> triangles, const Bounds& region) {
  Require(!triangles.empty(), "the scene has no solid collider to walk on");
  Bounds all{triangles[0], triangles[0]};
  for (const Vec3& corner : triangles) all.Encapsulate(corner);
  // A flat floor has no height, and would fail the size test below. One cell above and one below
  // make its box 0.1 high.
  const Vec3 margin = kUp * kCellHeight;
  const Bounds part{glm::max(all.min - margin, region.min), glm::min(all.max + margin, region.max)};
  // Where geometry and region do not overlap, the clipped minimum lies beyond the maximum, and the
  // size is negative along that axis.
  Require(glm::all(glm::greaterThan(part.size(), kZero)), "there is no ground in its region");
  return part;
}

/// Voxelises the geometry, and keeps the floor on which the walker fits.
Owned<rcCompactHeightfield> FindFloor(rcContext& context, std::span<const Vec3> triangles,
                                      const Bounds& bounds, const NavMeshSettings& settings) {
  const float cell = std::max(settings.cellSize, kMinCellSize);
  const Vec3 cells = glm::ceil(bounds.size() / Vec3(cell, kCellHeight, cell));
  // The limit is on the ground plan: with cells of 0.25, a region of 300 by 300 is 1.44 million
  // cells and passes, while 400 by 400 is 2.56 million and does not.
  Require(cells.x * cells.z <= kMaxCells && cells.y <= RC_SPAN_MAX_HEIGHT,
          "its region is too large: give it a smaller size or larger cells");
  // Rounds up to whole cells: a height of 1.83 at 0.05 a cell is 36.6, so 37. The cap keeps the
  // result within what Recast can store or compare.
  const auto inCells = [](float length, float size, float most) {
    return static_cast<int>(Clamp(std::ceil(length / size), 0, most));
  };
  const int height = inCells(settings.agentHeight, kCellHeight, UINT8_MAX);
  const int climb = inCells(settings.agentClimb, kCellHeight, UINT8_MAX);

  std::vector<unsigned char> areas;
  // A unit normal's upward part is the cosine of the slope, so at a `maxSlope` of 45 it has to
  // exceed about 0.707. Triangles wound to face down have a negative one and are not walkable.
  const float minUp = std::cos(settings.maxSlope * kDegToRad);
  // One area is stored per triangle, and their number is the triangle count given to Recast.
  // Corners left over at the end are ignored.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vec3 normal = Cross(triangles[i + 1] - triangles[i], triangles[i + 2] - triangles[i]);
    areas.push_back(Normalized(normal).y > minUp ? RC_WALKABLE_AREA : RC_NULL_AREA);
  }

  const Owned<rcHeightfield> solid(rcAllocHeightfield(), rcFreeHeightField);
  Require(rcCreateHeightfield(&context, *solid, static_cast<int>(cells.x),
                              static_cast<int>(cells.z), value_ptr(bounds.min),
                              value_ptr(bounds.max), cell, kCellHeight));
  Require(rcRasterizeTriangles(&context, value_ptr(triangles[0]), areas.data(),
                               static_cast<int>(areas.size()), *solid, climb));
  // This filter makes low steps walkable again and could undo the ledge filter's work, so it has
  // to run first.
  rcFilterLowHangingWalkableObstacles(&context, climb, *solid);
  rcFilterLedgeSpans(&context, height, climb, *solid);
  rcFilterWalkableLowHeightSpans(&context, height, *solid);

  Owned<rcCompactHeightfield> floor(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
  Require(rcBuildCompactHeightfield(&context, height, climb, *solid, *floor));
  // Pulls the floor's edge in by the walker's radius, so that its centre can go anywhere on the
  // mesh without its body entering a wall. Recast compares twice this number with a byte, hence
  // the lower cap.
  Require(rcErodeWalkableArea(&context, inCells(settings.agentRadius, cell, INT8_MAX), *floor));
  return floor;
}

/// Cuts the floor into convex polygons, and loads them into `mesh`.
void BuildPolygons(rcContext& context, rcCompactHeightfield& floor, dtNavMesh& mesh) {
  // The order is fixed: regions grow from the distance field, contours trace the regions, and
  // polygons are cut from the contours.
  Require(rcBuildDistanceField(&context, floor));
  Require(rcBuildRegions(&context, floor, 0, kMinIslandArea, kMergeArea));
  const Owned<rcContourSet> contours(rcAllocContourSet(), rcFreeContourSet);
  Require(rcBuildContours(&context, floor, kMaxOutlineError, kMaxEdgeLength, *contours));
  const Owned<rcPolyMesh> polygons(rcAllocPolyMesh(), rcFreePolyMesh);
  Require(rcBuildPolyMesh(&context, *contours, DT_VERTS_PER_POLYGON, *polygons));
  Require(polygons->npolys > 0, "nothing in its region is walkable");
  const Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
  // The spacing is turned from cells into world units: 6 cells of 0.25 sample the height every
  // 1.5.
  Require(rcBuildPolyMeshDetail(&context, *polygons, floor, kHeightSampleSpacing * floor.cs,
                                floor.ch, *detail));
  // Recast leaves the flags at zero, and Detour's default filter passes no polygon without a flag,
  // so no path would be found.
  std::fill_n(polygons->flags, polygons->npolys, kWalkableFlag);

  dtNavMeshCreateParams params{};
  // The parameters only borrow these arrays; `dtCreateNavMeshData` copies them into one block, so
  // both meshes may be freed when this function ends.
  params.verts = polygons->verts;
  params.vertCount = polygons->nverts;
  params.polys = polygons->polys;
  params.polyFlags = polygons->flags;
  params.polyAreas = polygons->areas;
  params.polyCount = polygons->npolys;
  params.nvp = polygons->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  rcVcopy(params.bmin, polygons->bmin);
  rcVcopy(params.bmax, polygons->bmax);
  params.walkableClimb = static_cast<float>(floor.walkableClimb) * floor.ch;
  params.cs = floor.cs;
  params.ch = floor.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  Require(dtCreateNavMeshData(&params, &data, &size));
  // The flag hands the block to the mesh, which frees it later. If loading fails it is still ours,
  // and has to be freed before `Require` throws.
  const bool adopted = dtStatusSucceed(mesh.init(data, size, DT_TILE_FREE_DATA));
  if (!adopted) dtFree(data);
  Require(adopted);
}

struct Place {
  dtPolyRef polygon = 0;
  Vec3 point;
};

std::optional<Place> NearestPlace(const dtCrowd& crowd, Vec3 point, float maxDistance) {
  Place place;
  const Vec3 reach(maxDistance);
  crowd.getNavMeshQuery()->findNearestPoly(value_ptr(point), value_ptr(reach), crowd.getFilter(0),
                                           &place.polygon, value_ptr(place.point));
  // Detour searches a box, whose corners lie up to 1.73 times as far away as its sides; the
  // distance test trims that to a sphere. A polygon of 0 means that nothing was found.
  if (!place.polygon || Distance(place.point, point) > maxDistance) return std::nullopt;
  return place;
}

}  // namespace

NavMesh::NavMesh(std::span<const Vec3> triangles, const Bounds& region,
                 const NavMeshSettings& settings)
    : settings_(settings),
      mesh_(dtAllocNavMesh(), dtFreeNavMesh),
      crowd_(dtAllocCrowd(), dtFreeCrowd) {
  Require(settings.agentRadius > 0, "its agentRadius must be positive");
  rcContext context(/*logging=*/false);
  // The floor is a temporary that lives until `BuildPolygons` returns, and the mesh does not refer
  // to it afterwards.
  BuildPolygons(context, *FindFloor(context, triangles, OccupiedPart(triangles, region), settings),
                *mesh_);
  Require(crowd_->init(kMaxWalkers, settings.agentRadius, mesh_.get()));
}

NavMesh::~NavMesh() = default;

std::optional<Vec3> NavMesh::NearestPoint(Vec3 point, float maxDistance) const {
  const std::optional<Place> place = NearestPlace(*crowd_, point, maxDistance);
  return place ? std::optional(place->point) : std::nullopt;
}

std::optional<int> NavMesh::AddWalker(Vec3 position) {
  dtCrowdAgentParams params{};
  params.radius = settings_.agentRadius;
  params.height = settings_.agentHeight;
  params.collisionQueryRange = kNeighbourRange * params.radius;
  params.pathOptimizationRange = kShortcutRange * params.radius;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS;
  // The crowd has a fixed number of places, and gives -1 when all are taken.
  const int walker = crowd_->addAgent(value_ptr(position), &params);
  return walker >= 0 ? std::optional(walker) : std::nullopt;
}

// The number may go to a walker added later, so the caller must not use it again.
void NavMesh::RemoveWalker(int walker) { crowd_->removeAgent(walker); }

// The crowd would plan over several frames, and never finish for a goal that is set in every frame.
Vec3 NavMesh::SendWalker(int walker, Vec3 goal) {
  dtCrowdAgent& agent = *crowd_->getEditableAgent(walker);
  const dtNavMeshQuery& query = *crowd_->getNavMeshQuery();
  const std::optional<Place> place = NearestPlace(*crowd_, goal, kGoalReach);
  dtPolyRef path[kMaxPathPolygons];
  int length = 0;
  if (place) {
    // Starts from the polygon the walker stands on, the first of its corridor. The length stays 0
    // when no path is found.
    query.findPath(agent.corridor.getFirstPoly(), place->polygon, agent.npos,
                   value_ptr(place->point), crowd_->getFilter(0), path, &length, kMaxPathPolygons);
  }
  // With no path the walker drops its old goal too, and its own position is returned as the place
  // it will reach.
  if (length == 0) {
    crowd_->resetMoveTarget(walker);
    return Position(walker);
  }

  // If the goal cannot be reached, or lies more than 255 polygons away, the path ends early. The
  // target is therefore moved to the closest point on the last polygon of the path, and that point
  // is returned.
  agent.targetRef = path[length - 1];
  query.closestPointOnPoly(agent.targetRef, value_ptr(place->point), agent.targetPos, nullptr);
  agent.corridor.setCorridor(agent.targetPos, path, length);
  // Marks the path as planned, so the crowd follows the corridor set here instead of waiting for a
  // request of its own.
  agent.targetState = DT_CROWDAGENT_TARGET_VALID;
  return glm::make_vec3(agent.targetPos);
}

void NavMesh::SetPace(int walker, float speed, float acceleration) {
  dtCrowdAgentParams& params = crowd_->getEditableAgent(walker)->params;
  params.maxSpeed = std::max(speed, 0.0f);
  params.maxAcceleration = std::max(acceleration, 0.0f);
}

void NavMesh::Advance(float seconds) {
  if (seconds > 0) crowd_->update(seconds, nullptr);
}

Vec3 NavMesh::Position(int walker) const { return glm::make_vec3(crowd_->getAgent(walker)->npos); }

Vec3 NavMesh::Velocity(int walker) const { return glm::make_vec3(crowd_->getAgent(walker)->vel); }

float NavMesh::RemainingDistance(int walker) const {
  const dtCrowdAgent& agent = *crowd_->getAgent(walker);
  // A walker without a goal has nothing left to walk, which looks the same as having arrived.
  if (agent.targetState != DT_CROWDAGENT_TARGET_VALID) return 0;
  Vec3 corners[kMaxCorners];
  int count = 0;
  crowd_->getNavMeshQuery()->findStraightPath(agent.npos, agent.targetPos, agent.corridor.getPath(),
                                              agent.corridor.getPathCount(), value_ptr(corners[0]),
                                              nullptr, nullptr, &count, kMaxCorners);
  float distance = 0;
  Vec3 from = Position(walker);
  // Adds up the legs from corner to corner: corners at 0, 3 and 7 along a line give 0 + 3 + 4 from
  // a walker at 0.
  for (const Vec3& corner : std::span(corners, count))
    distance += Distance(std::exchange(from, corner), corner);
  // Adds nothing when the last corner is the target. If the corners ran out or none were found,
  // the rest is measured in a straight line, so the true way may be longer.
  return distance + Distance(from, glm::make_vec3(agent.targetPos));
}

}  // namespace lodestone
