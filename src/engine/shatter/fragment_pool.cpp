#include "engine/shatter/fragment_pool.h"

#include <numeric>
#include <optional>

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/shatter/shard.h"

namespace lodestone {
namespace {

constexpr std::string_view kLayer = "Debris";
constexpr std::string_view kFadingMaterial = "materials/fading_fragment.yaml";
constexpr float kFadeSeconds = 1;
constexpr float kMass = 0.2f;
constexpr float kAngularDrag = 1;
/// Slower than this, a fragment is at rest: as it scales down it shrinks onto what it lies on.
constexpr float kRestingSpeed = 0.3f;
/// A fragment that has stayed this slow for this long lies still, and leaves the dynamics: a
/// hull's resting contacts would cost every step until it vanished.
constexpr float kSettledSpeed = 0.1f;
constexpr float kSettledSpin = 1;
constexpr float kSettlingSeconds = 0.25f;
/// A fragment that has fallen this far has left the world, and would never come to rest.
constexpr float kLongestFall = 200;

/// Takes the body out of the dynamics where it is.
void HoldStill(Rigidbody& body) {
  body.SetKinematic(true);
  body.SetVelocity(kZero);
  body.SetAngularVelocity(kZero);
}

}  // namespace

struct FragmentPool::Fragment {
  bool inWorld() const { return object && object->activeSelf(); }

  std::unique_ptr<Mesh> mesh = std::make_unique<Mesh>();
  Handle<Object> object;
  Handle<MeshRenderer> renderer;
  Handle<MeshCollider> collider;
  Handle<Rigidbody> body;
  Handle<Scene> origin;
  float startHeight = 0;
  float age = 0;
  float stillFor = 0;
  /// Where a fragment at rest began to shrink, and its lowest point then, below its middle.
  std::optional<Vec3> shrinkingFrom;
  float bottom = 0;
};

FragmentPool::FragmentPool() : fragments_(kCapacity) {}
FragmentPool::~FragmentPool() = default;

void FragmentPool::Reserve() {
  for (Fragment& fragment : fragments_) Build(fragment);
}

void FragmentPool::Build(Fragment& fragment) {
  if (fragment.object) return;
  Object& object = Object::Create("Fragment");
  object.SetActive(false);
  object.MakePersistent();
  object.SetLayer(LayerNamed(kLayer));
  fragment.object = object;
  fragment.renderer = object.AddComponent<MeshRenderer>();
  fragment.renderer->mesh = fragment.mesh.get();
  fragment.body = object.AddComponent<Rigidbody>();
  fragment.body->SetMass(kMass);
  fragment.body->SetAngularDrag(kAngularDrag);
  // The piece of a convex solid is convex, so that it lies on the ground as it is drawn.
  fragment.collider = object.AddComponent<MeshCollider>();
  fragment.collider->SetConvex(true);
}

void FragmentPool::Launch(const Shard& shard, const Object& original, Material* material,
                          Vec3 velocity, Vec3 spin) {
  Fragment& fragment = fragments_[next_];
  next_ = (next_ + 1) % fragments_.size();
  Build(fragment);
  Object& object = *fragment.object;
  object.SetActive(false);

  const Bounds bounds = shard.bounds();
  Mesh& mesh = *fragment.mesh;
  mesh.vertices = shard.corners;
  for (Vertex& vertex : mesh.vertices) vertex.position -= bounds.center();
  mesh.indices.resize(mesh.vertices.size());
  std::iota(mesh.indices.begin(), mesh.indices.end(), 0);
  mesh.RecalculateBounds();

  fragment.origin = original.scene();
  fragment.startHeight = bounds.center().y;
  fragment.age = 0;
  fragment.stillFor = 0;
  fragment.shrinkingFrom.reset();
  fragment.renderer->SetSharedMaterial(material);
  fragment.renderer->color = Color::White();
  fragment.collider->SetMesh(&mesh);
  fragment.collider->SetEnabled(true);
  fragment.body->SetKinematic(false);
  object.SetPose(bounds.center(), kIdentity);
  object.SetLocalScale(kOne);
  object.SetActive(true);
  fragment.body->SetVelocity(velocity);
  fragment.body->SetAngularVelocity(spin);
}

void FragmentPool::DestroyFragments() {
  for (Object* object : ActiveFragments()) object->SetActive(false);
}

void FragmentPool::SetDeactivateOptions(Deactivate deactivate, FadeOut fadeOut, float timeout) {
  deactivate_ = deactivate;
  fadeOut_ = fadeOut;
  timeout_ = timeout;
}

std::vector<Object*> FragmentPool::ActiveFragments() const {
  std::vector<Object*> active;
  for (const Fragment& fragment : fragments_) {
    if (fragment.inWorld()) active.push_back(fragment.object);
  }
  return active;
}

void FragmentPool::Animate() {
  for (Fragment& fragment : fragments_) {
    if (fragment.inWorld()) Age(fragment);
  }
}

void FragmentPool::StartShrinking(Fragment& fragment) {
  Object& object = *fragment.object;
  // A shrinking collider would have to be rebuilt in every frame. The piece lets go of the world
  // instead: one at rest stays put, and one in motion falls on.
  fragment.collider->SetEnabled(false);
  if (Length(fragment.body->velocity()) > kRestingSpeed) return;
  HoldStill(*fragment.body);
  fragment.shrinkingFrom = object.position();
  fragment.bottom = 0;
  for (const Vertex& vertex : fragment.mesh->vertices) {
    fragment.bottom = std::min(fragment.bottom, (object.rotation() * vertex.position).y);
  }
}

void FragmentPool::Settle(Fragment& fragment) {
  Rigidbody& body = *fragment.body;
  if (body.isKinematic()) return;
  const bool still =
      Length(body.velocity()) < kSettledSpeed && Length(body.angularVelocity()) < kSettledSpin;
  fragment.stillFor = still ? fragment.stillFor + Time::delta() : 0;
  if (fragment.stillFor >= kSettlingSeconds) HoldStill(body);
}

void FragmentPool::Age(Fragment& fragment) {
  Object& object = *fragment.object;
  MeshRenderer& renderer = *fragment.renderer;
  fragment.age += Time::delta();
  const bool timed = deactivate_ == Deactivate::kTimeout;
  const bool gone = !fragment.origin || (timed && fragment.age >= timeout_) ||
                    (deactivate_ == Deactivate::kOutsideOfCamera && !renderer.IsVisible()) ||
                    object.position().y < fragment.startHeight - kLongestFall;
  if (gone) return object.SetActive(false);
  Settle(fragment);
  if (!timed) return;

  const float left = (timeout_ - fragment.age) / std::min(kFadeSeconds, timeout_);
  if (left >= 1) return;
  if (fadeOut_ == FadeOut::kScaleDown) {
    if (fragment.collider->enabled()) StartShrinking(fragment);
    object.SetLocalScale(Vec3(left));
    // Its lowest point stays where it was, on the ground, and does not lift off it as it shrinks.
    if (fragment.shrinkingFrom) {
      object.SetPosition(*fragment.shrinkingFrom + kUp * (fragment.bottom * (1 - left)));
    }
  } else if (fadeOut_ == FadeOut::kFadeAlpha) {
    // The fragment's own material is opaque; its colour carries over to one that can fade.
    if (renderer.color.a == 1 && renderer.sharedMaterial()) {
      renderer.color = renderer.sharedMaterial()->color();
      renderer.SetSharedMaterial(LoadAsset<Material>(kFadingMaterial));
    }
    renderer.color.a = left;
  }
}

}  // namespace lodestone
