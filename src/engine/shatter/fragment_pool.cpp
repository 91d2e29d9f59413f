#include "engine/shatter/fragment_pool.h"

#include <numeric>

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
/// A fragment collides as a box: this share of its bounds, which it only partly fills.
constexpr float kColliderShare = 0.65f;
constexpr float kThinnestCollider = 0.04f;
/// A fragment that has fallen this far has left the world, and would never come to rest.
constexpr float kLongestFall = 200;

}  // namespace

struct FragmentPool::Fragment {
  bool inWorld() const { return object && object->activeSelf(); }

  std::unique_ptr<Mesh> mesh = std::make_unique<Mesh>();
  Handle<Object> object;
  Handle<MeshRenderer> renderer;
  Handle<BoxCollider> collider;
  Handle<Rigidbody> body;
  Handle<Scene> origin;
  float startHeight = 0;
  float age = 0;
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
  fragment.collider = object.AddComponent<BoxCollider>();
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
  fragment.renderer->SetSharedMaterial(material);
  fragment.renderer->color = Color::White();
  fragment.collider->SetSize(glm::max(bounds.size() * kColliderShare, kThinnestCollider));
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

void FragmentPool::Age(Fragment& fragment) {
  Object& object = *fragment.object;
  MeshRenderer& renderer = *fragment.renderer;
  fragment.age += Time::delta();
  const bool timed = deactivate_ == Deactivate::kTimeout;
  const bool gone = !fragment.origin || (timed && fragment.age >= timeout_) ||
                    (deactivate_ == Deactivate::kOutsideOfCamera && !renderer.IsVisible()) ||
                    object.position().y < fragment.startHeight - kLongestFall;
  if (gone) return object.SetActive(false);
  if (!timed) return;

  const float left = (timeout_ - fragment.age) / std::min(kFadeSeconds, timeout_);
  if (left >= 1) return;
  if (fadeOut_ == FadeOut::kScaleDown) {
    object.SetLocalScale(Vec3(left));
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
