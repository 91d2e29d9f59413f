/*
 * Ties each collider to the `ColliderProxy` that stands for it in the physics world. The proxy
 * exists from `OnEnable` to `OnDisable`, and a null `proxy_` tells the other methods that there is
 * nothing to update. Changes of pose mark it stale, while changes of shape, material, parent or
 * layer mark it for a rebuild. Each kind of collider supplies its scaled dimensions through
 * `BuildShape`.
 */
#include "engine/physics/collider.h"

#include "engine/physics/character_capsule.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/render/mesh.h"

namespace lodestone {

LODESTONE_REGISTER(PhysicsMaterial);
LODESTONE_REGISTER(BoxCollider);
LODESTONE_REGISTER(SphereCollider);
LODESTONE_REGISTER(CapsuleCollider);
LODESTONE_REGISTER(MeshCollider);

void PhysicsMaterial::Describe(Type<PhysicsMaterial>& type) {
  type.Folder("physics");
  type.Field("staticFriction", &PhysicsMaterial::staticFriction);
  type.Field("dynamicFriction", &PhysicsMaterial::dynamicFriction);
  type.Field("bounciness", &PhysicsMaterial::bounciness);
}

struct Collider::ProxySlot {
  std::optional<ColliderProxy> proxy;
};

// Defined here, where `ProxySlot` is complete, because the `unique_ptr` to it must be able to
// delete it.
Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetTrigger(bool isTrigger) {
  // The flag is stored even while disabled, so the next proxy is made with it in place.
  if (std::exchange(isTrigger_, isTrigger) == isTrigger || !proxy_) return;
  // Its contacts start afresh.
  OnDisable();
  OnEnable();
}

void Collider::SetMaterial(PhysicsMaterial* material) {
  material_ = material;
  Reshape();
}

Rigidbody* Collider::attachedRigidbody() const {
  // A character is no part of the vehicle that carries it.
  for (const Object* at = &object(); at && !at->GetComponent<CharacterCapsule>();
       at = at->parent()) {
    // The loop looks for a character before a body on each object, so a body on the character's
    // own object does not count either.
    if (Rigidbody* body = at->GetComponent<Rigidbody>()) return body;
  }
  return nullptr;
}

Bounds Collider::bounds() const {
  if (!proxy_) {
    const Vec3 middle = object().TransformPoint(center_);
    return {middle, middle};
  }
  PhysicsWorld::Current();
  return proxy_->bounds;
}

void Collider::Reshape() {
  if (proxy_) proxy_->world.MarkForRebuild(*proxy_);
}

void Collider::OnEnable() {
  if (!slot_) slot_ = std::make_unique<ProxySlot>();
  proxy_ = &slot_->proxy.emplace(*this);
}

void Collider::OnDisable() {
  // Cleared before the proxy is destroyed. A collider that was never enabled has no slot, and
  // stops at this test.
  if (std::exchange(proxy_, nullptr)) slot_->proxy.reset();
}

// Another parent can mean another `attachedRigidbody`.
void Collider::OnParentChanged() { Reshape(); }

void Collider::OnPoseChanged() {
  if (proxy_) proxy_->world.MarkStale(*proxy_);
}

void Collider::OnLayerChanged() {
  if (proxy_ && proxy_->layer != object().layer()) Reshape();
}

void BoxCollider::Describe(Type<BoxCollider>& type) {
  DescribeBase(type);
  type.Property("size", &BoxCollider::size, &BoxCollider::SetSize);
}

void BoxCollider::BuildShape(ColliderProxy& proxy, Vec3 scale) const {
  proxy.SetBox(size_ * scale);
}

void SphereCollider::Describe(Type<SphereCollider>& type) {
  DescribeBase(type);
  type.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

void SphereCollider::BuildShape(ColliderProxy& proxy, Vec3 scale) const {
  scale = glm::abs(scale);
  // A sphere stays round: radius 0.5 at scale (1, -3, 2) becomes 1.5.
  proxy.SetSphere(radius_ * std::max({scale.x, scale.y, scale.z}));
}

void CapsuleCollider::Describe(Type<CapsuleCollider>& type) { DescribeCapsule(type); }

void CapsuleCollider::BuildShape(ColliderProxy& proxy, Vec3 scale) const {
  scale = glm::abs(scale);
  // Radius 0.5 and height 2 at scale (2, 3, 1) become 1 and 6.
  proxy.SetCapsule(radius_ * std::max(scale.x, scale.z), height_ * scale.y);
}

void MeshCollider::Describe(Type<MeshCollider>& type) {
  DescribeBase(type);
  type.Property("mesh", &MeshCollider::mesh, &MeshCollider::SetMesh);
  type.Property("convex", &MeshCollider::convex, &MeshCollider::SetConvex);
}

Mesh* MeshCollider::mesh() const { return mesh_; }

void MeshCollider::SetMesh(Mesh* mesh) {
  mesh_ = mesh;
  // Runs for the same mesh too, which is how changed geometry gets through.
  Reshape();
}

void MeshCollider::SetConvex(bool convex) {
  convex_ = convex;
  Reshape();
}

void MeshCollider::BuildShape(ColliderProxy& proxy, Vec3) const { proxy.SetMesh(mesh_, convex_); }

}  // namespace lodestone
