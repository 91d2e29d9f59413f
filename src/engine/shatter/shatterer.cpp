/*
 * Breaks an object into flying fragments. `Shatter` copies the visible meshes into world-space
 * pieces, `CutUp` splits these until there are enough, and the pool launches them once the
 * original is out of the way. Nothing is hidden before at least one solid has been found, so an
 * object without any stays as it was.
 */
#include "engine/shatter/shatterer.h"

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/shatter/fragment_pool.h"
#include "engine/shatter/shard.h"

namespace lodestone {
namespace {

/// How far a cut strays from the middle of a piece, and from square to its longest side.
constexpr float kCutOffset = 0.15f;
constexpr float kCutTilt = 0.7f;
constexpr float kLift = 0.5f;
constexpr float kMaxSpin = 7;

struct Piece {
  Piece(Shard solid, Material* surface)
      : shard(std::move(solid)), bounds(shard.bounds()), material(surface) {}

  // Must stay ahead of `bounds`: members are initialised in this order, and the constructor
  // measures the shard after it has moved in.
  Shard shard;
  Bounds bounds;
  Material* material;
};

Vec3 LongestAxis(Vec3 size) {
  if (size.x >= size.y && size.x >= size.z) return kRight;
  return size.y >= size.z ? kUp : kForward;
}

/// Cuts the largest piece in two, again and again.
void CutUp(std::vector<Piece>& pieces, size_t count, RandomStream& random) {
  // A plane that misses costs a try, so the loop ends even if no cut succeeds: a count of 12
  // allows 24 tries. `pieces` must not be empty.
  for (size_t tries = 2 * count; pieces.size() < count && tries > 0; --tries) {
    Piece& largest = *std::ranges::max_element(
        pieces, {}, [](const Piece& piece) { return LengthSquared(piece.bounds.size()); });
    const Vec3 size = largest.bounds.size();
    const Vec3 point = largest.bounds.center() + size * random.InsideUnitSphere() * kCutOffset;
    // The tilt is shorter than the unit axis, so the two cannot cancel out; the normal leans by
    // about 44 degrees at most.
    auto halves = largest.shard.Cut(point, LongestAxis(size) + random.OnUnitSphere() * kCutTilt);
    if (!halves) continue;
    Material* material = largest.material;
    // The first half takes the old place before the second is appended, because growing the vector
    // may leave `largest` dangling.
    largest = Piece(std::move(halves->first), material);
    pieces.emplace_back(std::move(halves->second), material);
  }
}

void Hide(Object& object, const std::vector<MeshRenderer*>& shattered) {
  for (Collider* collider : object.GetComponents<Collider>()) collider->SetEnabled(false);
  for (MeshRenderer* renderer : shattered) {
    if (&renderer->object() == &object) {
      renderer->SetEnabled(false);
    } else {
      renderer->object().SetActive(false);
    }
  }
}

}  // namespace

void Shatterer::Prepare() const { FragmentPool::Get().Reserve(); }

int Shatterer::Shatter(Object& object) const {
  if (!object.activeInHierarchy()) return 0;
  std::vector<MeshRenderer*> shattered;
  std::vector<Piece> pieces;
  for (MeshRenderer* renderer : object.GetComponentsInChildren<MeshRenderer>()) {
    if (!renderer->enabled() || !renderer->mesh) continue;
    Shard whole =
        Shard::FromMesh(*renderer->mesh, renderer->object().localToWorld(), renderer->color);
    if (whole.corners.empty()) continue;
    shattered.push_back(renderer);
    pieces.emplace_back(std::move(whole), renderer->sharedMaterial());
  }
  if (pieces.empty()) return 0;

  RandomStream random(Random().Next());
  CutUp(pieces, std::clamp(fragmentCount, 1, FragmentPool::kCapacity), random);
  if (deactivateOriginal) {
    object.SetActive(false);
  } else {
    Hide(object, shattered);
  }

  Vec3 centre;
  for (const Piece& piece : pieces)
    centre += piece.bounds.center() / static_cast<float>(pieces.size());
  for (const Piece& piece : pieces) {
    const Vec3 outwards = Normalized(piece.bounds.center() - centre) + kUp * kLift;
    // A force of 3 gives a factor from 1.5 to 3. The lift makes `outwards` 1.5 long for a piece
    // straight above the centre and 0.5 for one straight below.
    const Vec3 velocity = outwards * (force * random.Range(0.5f, 1.0f));
    FragmentPool::Get().Launch(piece.shard, object, piece.material, velocity,
                               random.InsideUnitSphere() * kMaxSpin);
  }
  return std::min(static_cast<int>(pieces.size()), FragmentPool::kCapacity);
}

}  // namespace lodestone
