#include "game/artifact/drop_mark.h"

#include <algorithm>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/artifact/outline_on_gaze.h"
#include "game/artifact/throwable.h"

namespace lodestone {
namespace {

constexpr float kMaxDrop = 25;
/// Keeps the mark from flickering in the ground's surface.
constexpr float kClearance = 0.012f;
/// The corners of the footprint are sounded this far inside its edge, so that a wall the object
/// only touches is not taken for ground under it.
constexpr float kInset = 0.05f;
/// How far above its collider the drawing of a surface may reach and still count as that surface.
constexpr float kDrawnAbove = 0.2f;

/// Whether the body cannot move up or down: of its frozen axes, which are its parent's, one is the
/// nearest to the world's vertical.
bool HeldAtItsHeight(const Rigidbody& body) {
  const Object* parent = body.object().parent();
  const Vec3 up = glm::abs(parent ? parent->InverseTransformDirection(kUp) : kUp);
  const Axes vertical = up.x > up.y && up.x > up.z ? Axes::kX : up.y >= up.z ? Axes::kY : Axes::kZ;
  return (static_cast<int>(body.frozenPosition()) & static_cast<int>(vertical)) != 0;
}

}  // namespace

LODESTONE_REGISTER(DropMark);

void DropMark::Describe(Type<DropMark>& type) {
  type.Field("margin", &DropMark::margin);
  type.Field("landing", &DropMark::landing);
  type.Field("shown", &DropMark::shown);
}

void DropMark::Awake() {
  ignoreMask =
      LayerMask::Of("Artifact") | LayerMask::Of("Player") | LayerMask::Of("ArtifactNoCollision");
  mesh = GetComponent<MeshRenderer>();
  orient = object().localRotation();
  Hide();
}

void DropMark::Hide() {
  shown = false;
  if (mesh) mesh->SetEnabled(false);
}

void DropMark::LateUpdate() {
  const Throwable* artifact = Throwable::Instance;
  Rigidbody* held = artifact && artifact->ArtifactState() == Throwable::State::kTK
                        ? artifact->TelekinesisObject()
                        : nullptr;
  const OutlineOnGaze* gaze = held ? held->GetComponent<OutlineOnGaze>() : nullptr;
  const Collider* own = held ? held->GetComponent<Collider>() : nullptr;
  // What rides a path, or a track that holds it up, stays there when let go: it comes down nowhere.
  if (!mesh || !gaze || gaze->CurState() != OutlineOnGaze::State::kPickedUp || gaze->IsOnSpline ||
      HeldAtItsHeight(*held) || !own) {
    Hide();
    return;
  }

  // A falling block comes to rest on the highest ground under any part of its base, so sound the
  // ground under its middle and under each corner, and pass over the block itself.
  const Bounds box = own->bounds();
  const Vec3 middle = box.center();
  const float reachX = std::max(0.0f, box.extents().x - kInset);
  const float reachZ = std::max(0.0f, box.extents().z - kInset);
  const Vec2 soundings[] = {{0, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  std::vector<RaycastHit> hits;
  float ground = -kInfinity;
  const Collider* under = nullptr;
  for (const Vec2& at : soundings) {
    const Vec3 from{middle.x + at.x * reachX, box.min.y + kInset, middle.z + at.y * reachZ};
    Physics::RaycastAll({from, kDown}, hits, kMaxDrop, ~ignoreMask, Triggers::kIgnore);
    for (const RaycastHit& hit : hits) {
      if (hit.collider == own || hit.collider->attachedRigidbody() == held) continue;
      if (hit.point.y > ground) ground = hit.point.y, under = hit.collider;
      break;
    }
  }
  if (!under) {
    Hide();
    return;
  }
  // What the object comes down on may be drawn a little above its collider (a plate's slab and
  // its inlays): lie on what shows, or the mark is hidden in it.
  float surface = ground;
  for (const MeshRenderer* part :
       under->object().GetComponentsInChildren<MeshRenderer>(Search::kActive)) {
    if (!part->enabled()) continue;
    const Bounds drawn = part->bounds();
    const bool below = drawn.min.x <= middle.x && middle.x <= drawn.max.x &&
                       drawn.min.z <= middle.z && middle.z <= drawn.max.z;
    if (below && drawn.max.y > surface && drawn.max.y < ground + kDrawnAbove) {
      surface = drawn.max.y;
    }
  }

  shown = true;
  landing = {middle.x, ground, middle.z};
  const float width = std::max(box.size().x, box.size().z) + 2 * margin;
  mesh->SetEnabled(true);
  object().SetPose({middle.x, surface + kClearance, middle.z}, orient);
  object().SetLocalScale({width, width, 1});
}

}  // namespace lodestone
