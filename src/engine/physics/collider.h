#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/physics/physics_material.h"

namespace lodestone {

class ColliderProxy;
class Mesh;
class Rigidbody;

/// A shape that is solid, or a trigger volume. It belongs to the nearest `Rigidbody` on or above
/// its object; without one it stands where its transform puts it.
///
/// Every kind has the fields `center` (local), `isTrigger` and `material`. Sizes are local too, and
/// follow the object's scale. Disabling or destroying a collider sends no exit callback.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool isTrigger);
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 center) { Reshape(center_, center); }
  /// Null for a plain surface.
  PhysicsMaterial* material() const { return material_; }
  void SetMaterial(PhysicsMaterial* material);

  /// The body that this collider is a part of, or null.
  Rigidbody* attachedRigidbody() const;
  /// In the world. Only the centre point while the collider is not active and enabled.
  Bounds bounds() const;

 protected:
  Collider();

  template <class T>
  static void DescribeBase(Type<T>& type) {
    type.WakeFirst();
    type.Property("isTrigger", &Collider::isTrigger, &Collider::SetTrigger);
    type.Property("center", &Collider::center, &Collider::SetCenter);
    type.Property("material", &Collider::material, &Collider::SetMaterial);
  }

  /// Stores a dimension of the shape. One that is not finite is refused with an error.
  template <class V>
  void Reshape(V& dimension, V value) {
    if (!IsFinite(value))
      return Log::Error("{}: a collider's size must be finite", object().path());
    if (dimension == value) return;
    dimension = value;
    Reshape();
  }
  void Reshape();
  /// Null while the collider is not active and enabled.
  ColliderProxy* proxy() const { return proxy_; }

 private:
  friend class ColliderProxy;

  /// Gives `proxy` this collider's shape at a world scale.
  virtual void BuildShape(ColliderProxy& proxy, Vec3 scale) const = 0;

  void OnEnable() final;
  void OnDisable() final;
  void OnPoseChanged() final;
  void OnParentChanged() final;
  void OnLayerChanged() final;

  /// Kept while disabled, so that a collider that blinks allocates nothing.
  struct ProxySlot;
  std::unique_ptr<ProxySlot> slot_;
  ColliderProxy* proxy_ = nullptr;
  Handle<PhysicsMaterial> material_;
  Vec3 center_;
  bool isTrigger_ = false;
};

/// `BoxCollider: {size: [1, 1, 1]}`
class BoxCollider final : public Collider {
 public:
  static void Describe(Type<BoxCollider>& type);

  Vec3 size() const { return size_; }
  void SetSize(Vec3 size) { Reshape(size_, size); }

 private:
  void BuildShape(ColliderProxy& proxy, Vec3 scale) const override;

  Vec3 size_ = kOne;
};

/// `SphereCollider: {radius: 0.5}`. It grows with the largest of the object's scales.
class SphereCollider final : public Collider {
 public:
  static void Describe(Type<SphereCollider>& type);

  float radius() const { return radius_; }
  void SetRadius(float radius) { Reshape(radius_, radius); }

 private:
  void BuildShape(ColliderProxy& proxy, Vec3 scale) const override;

  float radius_ = 0.5f;
};

/// `CapsuleCollider: {radius: 0.5, height: 2}`, along the object's y axis. The height includes both
/// caps.
class CapsuleCollider : public Collider {
 public:
  static void Describe(Type<CapsuleCollider>& type);

  float radius() const { return radius_; }
  void SetRadius(float radius) { Reshape(radius_, radius); }
  float height() const { return height_; }
  void SetHeight(float height) { Reshape(height_, height); }

 protected:
  template <class T>
  static void DescribeCapsule(Type<T>& type) {
    DescribeBase(type);
    type.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius);
    type.Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight);
  }

 private:
  void BuildShape(ColliderProxy& proxy, Vec3 scale) const final;

  float radius_ = 0.5f;
  float height_ = 2;
};

/// `MeshCollider: {mesh: cylinder}`: the mesh's triangles, which rays hit from the front only. With
/// `convex: true`, and always on a body that is not kinematic, it is the mesh's convex hull.
class MeshCollider final : public Collider {
 public:
  static void Describe(Type<MeshCollider>& type);

  Mesh* mesh() const;
  /// Call it again after changing the mesh's geometry.
  void SetMesh(Mesh* mesh);
  bool convex() const { return convex_; }
  void SetConvex(bool convex);

 private:
  void BuildShape(ColliderProxy& proxy, Vec3 scale) const override;

  Handle<Mesh> mesh_;
  bool convex_ = false;
};

}  // namespace lodestone
