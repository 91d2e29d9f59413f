/*
 * Turns what the renderers offer to one camera into a single vertex and index stream, with a list
 * of batches over it. The calls go `Begin`, then `Add` and `AddBackdrop` in any number, then
 * `Finish`. Before a renderer draws into the list, `Add` notes its sorting order and bounds, which
 * `DrawList::Add` stamps on each of its items. `Finish` sorts the entries and only then reads the
 * meshes, through the pointers in the items.
 */
#include "engine/render/batcher.h"

#include <tuple>

#include "engine/render/renderer.h"

namespace lodestone {
namespace {

/// Undoes, for a vertex of the unit cube, the stretching of the bevel that it belongs to.
void KeepBevel(Vertex& vertex, Vec3 scale) {
  // Thinner blocks than this get a narrower bevel.
  constexpr float kMinSize = 0.5f;
  // With a scale of 4 along x and no thin side, a vertex at 0.4 lies 0.1 inside the face. The
  // inset becomes 0.1 / 4 = 0.025 and the vertex moves to 0.475. Stretched, it lies at 1.9, again
  // 0.1 from the face at 2.
  const float narrowing = std::min({scale.x, scale.y, scale.z, kMinSize}) / kMinSize;
  const Vec3 inset = (0.5f - glm::abs(vertex.position)) * narrowing / glm::max(scale, kMinLength);
  vertex.position = glm::sign(vertex.position) * (0.5f - inset);
  // Cancels the division by the scale that `AppendVertices` applies to normals, so the bevel keeps
  // the shading of the unstretched cube.
  vertex.normal = Normalized(vertex.normal * scale);
}

}  // namespace

void DrawList::Add(const DrawItem& item) {
  if (!item.mesh || item.mesh->vertices.empty() || !item.material) return;
  const Shader* shader = item.material->shader();
  if (!shader || shader->passes.empty()) return;
  const int queue = item.material->renderQueue();
  // Additive blending gives the same sum in any order, so such items may be grouped like opaque
  // ones.
  const bool farToNear =
      queue > kLastOpaqueQueue && shader->passes[0].blend != Shader::Blend::kAdditive;
  // Blended items are measured to the centre of the bounds, the others to their nearest point,
  // which is the eye itself when it is inside.
  const Vec3 point =
      farToNear ? bounds_.center() : glm::clamp(eyePosition_, bounds_.min, bounds_.max);
  const float distance = Distance(eyePosition_, point);
  // A NaN among the sort keys would break the strict order that sorting requires.
  if (!IsFinite(distance)) return;
  entries_.push_back({item, queue, sortingOrder_, farToNear, distance, entries_.size()});
}

void Batcher::Begin(Vec3 eyePosition, Quat eyeRotation) {
  list_.eyePosition_ = eyePosition;
  list_.eyeRotation_ = eyeRotation;
  list_.entries_.clear();
}

void Batcher::Add(Renderer& renderer, const Bounds& bounds) {
  list_.sortingOrder_ = renderer.sortingOrder;
  list_.bounds_ = bounds;
  renderer.Guarded([&] { renderer.Draw(list_); });
}

void Batcher::AddBackdrop(const DrawItem& item) {
  list_.sortingOrder_ = 0;
  list_.bounds_ = {};
  list_.Add(item);
}

void Batcher::Finish() {
  Sort();
  merged_.Clear();
  batches_.clear();
  for (const DrawList::Entry& entry : list_.entries_) {
    const DrawItem& item = entry.item;
    const bool merges = !item.material->shader()->objectSpace;
    // An object-space item always opens a batch, because it needs its own matrix. No later item
    // can wrongly join it: the same material means the same shader, which does not merge either.
    if (!merges || batches_.empty() || batches_.back().material != item.material ||
        batches_.back().texture != item.texture) {
      batches_.push_back({item.material, item.texture, merges ? Mat4(1) : item.localToWorld,
                          merged_.indices.size(), 0});
    }
    // Must come before `AppendVertices`, because it takes the current vertex count as the base for
    // the item's indices.
    AppendIndices(item);
    AppendVertices(item, merges);
    batches_.back().indexCount = merged_.indices.size() - batches_.back().firstIndex;
  }
}

// Where the order is free, materials come by their nearest object and then their objects from near
// to far, so that the depth test spares most hidden pixels their shading.
void Batcher::Sort() {
  using Entry = DrawList::Entry;
  const auto order = [](const Entry& e) {
    return std::tuple(e.queue, e.sortingOrder, e.group, e.farToNear ? -e.distance : e.distance,
                      e.sequence);
  };
  // All groups are still 0 here, so this pass orders by distance, and the loop below numbers each
  // look when it first appears. Looks A, B, A from near to far get groups 1, 2, 1, and the second
  // sort makes that A, A, B: two batches instead of three.
  std::ranges::sort(list_.entries_, {}, order);
  groups_.clear();
  for (Entry& entry : list_.entries_) {
    if (entry.farToNear) continue;
    const std::pair look(entry.item.material, entry.item.texture);
    const size_t index = std::ranges::find(groups_, look) - groups_.begin();
    if (index == groups_.size()) groups_.push_back(look);
    entry.group = 1 + index;
  }
  std::ranges::sort(list_.entries_, {}, order);
}

void Batcher::AppendIndices(const DrawItem& item) {
  const auto first = static_cast<uint32_t>(merged_.vertices.size());
  const std::vector<uint32_t>& indices = item.mesh->indices;
  // A mirroring transform reverses the winding of triangles, so two corners are swapped to keep
  // the front faces in front.
  const bool mirrored = glm::determinant(glm::mat3(item.localToWorld)) < 0;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const auto [a, b, c] = std::tie(indices[i], indices[i + 1], indices[i + 2]);
    // An index beyond the item's own vertices would reach into those of the next item, so its
    // triangle is dropped.
    if (std::max({a, b, c}) >= item.mesh->vertices.size()) continue;
    for (const uint32_t corner : {a, mirrored ? c : b, mirrored ? b : c}) {
      merged_.indices.push_back(first + corner);
    }
  }
}

void Batcher::AppendVertices(const DrawItem& item, bool toWorld) {
  const glm::mat3 axes(item.localToWorld);
  const Vec3 origin(item.localToWorld[3]);
  // The lengths of the columns give the scale without its sign; mirroring shows in the
  // determinant.
  const Vec3 scale(Length(axes[0]), Length(axes[1]), Length(axes[2]));
  // The inverse transpose but for a factor, which also exists for a flattened object.
  const glm::mat3 normalAxes =
      glm::mat3(Cross(axes[1], axes[2]), Cross(axes[2], axes[0]), Cross(axes[0], axes[1])) *
      DivideOr(Sign(glm::determinant(axes)), scale.x * scale.y * scale.z, 1);
  for (Vertex vertex : item.mesh->vertices) {
    if (item.mesh->keepsBevel) KeepBevel(vertex, scale);
    if (toWorld) {
      vertex.position = axes * vertex.position + origin;
      vertex.normal = Normalized(normalAxes * vertex.normal);
    }
    vertex.color = vertex.color * item.tint;
    merged_.vertices.push_back(vertex);
  }
}

}  // namespace lodestone
