#pragma once

// Include engine/core/component.h to use the component templates declared here.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/core/value.h"

namespace lodestone {

class Component;
class Scene;
enum class Callback : uint32_t;

/// What `SetParent` leaves unchanged.
enum class Keep { kWorldPose, kLocalPose };
/// Whether a message that nothing answers is an error.
enum class Receiver { kOptional, kRequired };
/// Whether a search passes over inactive objects.
enum class Search { kActive, kAll };

/// A named node of a scene: a transform, a tag, a layer and a list of components.
class Object final : public Entity {
 public:
  /// An empty, active object under `parent`, or at the root of the active scene.
  static Object& Create(std::string name, Object* parent = nullptr);
  /// The first object of that name, or at that path ("Rig/Head"), in any loaded scene.
  static Object* FindInScenes(std::string_view nameOrPath, Search search = Search::kActive);
  static Object* FindWithTag(std::string_view tag);
  static std::vector<Object*> FindAllWithTag(std::string_view tag);
  /// The components of type `T` on the active objects of every loaded scene.
  template <class T>
  static std::vector<T*> FindAllComponents() {
    std::vector<T*> found;
    for (Object* top : AllRoots()) top->CollectInChildren(found, Search::kActive);
    return found;
  }

  ~Object() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// The names from the root down, joined by "/".
  std::string path() const;
  /// "Untagged" unless set.
  const std::string& tag() const { return *tag_; }
  bool HasTag(std::string_view tag) const { return *tag_ == tag; }
  void SetTag(std::string_view tag);
  int layer() const { return layer_; }
  /// A layer outside 0..31 is ignored.
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Hierarchy.
  Scene& scene() const { return *root().scene_; }
  Object* parent() const { return parent_; }
  Object& root() const;
  /// Copy the list before a loop that re-parents or destroys children.
  std::span<Object* const> children() const { return children_; }
  /// Null when out of range.
  Object* Child(size_t index) const;
  /// A descendant by relative path ("Arm/Hand", "../Sibling"), active or not.
  Object* Find(std::string_view path) const;
  /// True for the object itself too.
  bool IsWithin(const Object& ancestor) const;
  /// A null parent makes this a root of the scene it is in. A cycle is refused.
  void SetParent(Object* parent, Keep keep = Keep::kWorldPose);
  /// Moves this object's root to the persistent scene, so that it survives scene loads.
  void MakePersistent();

  // Transform. Values that are not finite are refused with an error.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalScale(Vec3 scale);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }

  Vec3 position() const { return Vec3(localToWorld()[3]); }
  Quat rotation() const { return world().rotation; }
  /// The product of the scales down to here; exact unless a scaled ancestor skews this object.
  Vec3 worldScale() const { return world().scale; }
  Vec3 eulerAngles() const { return EulerAngles(rotation()); }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  Vec3 forward() const { return rotation() * kForward; }
  const Mat4& localToWorld() const { return world().matrix; }
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetPose(Vec3 position, Quat rotation);
  void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }

  /// Turns about the object's own axes.
  void Rotate(Quat turn) { SetLocalRotation(localRotation_ * turn); }
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  /// Does nothing when `target` is the object's own position.
  void LookAt(Vec3 target, Vec3 worldUp = kUp);

  Vec3 TransformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1)); }
  /// Along an axis scaled to zero the result is zero.
  Vec3 InverseTransformPoint(Vec3 point) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 direction) const { return Inverse(rotation()) * direction; }

  // Components, in the order content lists them. `T` may be a base class or an interface.
  std::span<Component* const> components() const { return components_; }
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    CollectComponents(found);
    return found;
  }
  /// On this object, or else depth first below it.
  template <class T>
  T* GetComponentInChildren(Search search = Search::kActive) const {
    if (T* own = GetComponent<T>()) return own;
    for (Object* child : children_) {
      if (search == Search::kActive && !child->activeSelf_) continue;
      if (T* below = child->GetComponentInChildren<T>(search)) return below;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(Search search = Search::kActive) const {
    std::vector<T*> found;
    CollectComponents(found);
    for (Object* child : children_) child->CollectInChildren(found, search);
    return found;
  }
  /// On this object, or else on the nearest ancestor that has one.
  template <class T>
  T* GetComponentInParent() const {
    T* own = GetComponent<T>();
    return own || !parent_ ? own : parent_->GetComponentInParent<T>();
  }
  /// The component is awake when this returns, if the object is active.
  template <class T>
  T& AddComponent();
  Component& AddComponent(const TypeInfo& type);

  /// Calls the method on every component that describes it, disabled ones included. An inactive
  /// object receives nothing. Returns whether anything answered. A method of that name that the
  /// argument fits on no component is an error, as is no answer when one is required.
  bool SendMessage(std::string_view method, const Value& argument = {},
                   Receiver receiver = Receiver::kOptional);
  /// The same for this object and its active descendants.
  bool BroadcastMessage(std::string_view method, const Value& argument = {});

  /// For services: whether any component here overrides `callback`.
  bool Handles(Callback callback) const;
  /// For services: runs `call(Component&)` for each such component, disabled ones included.
  template <class F>
  void Dispatch(Callback callback, F&& call);

 private:
  friend class World;

  struct WorldPose {
    Mat4 matrix;
    Quat rotation;
    Vec3 scale;
  };

  explicit Object(std::string name);
  static std::vector<Object*> AllRoots();
  template <class T>
  void CollectComponents(std::vector<T*>& out) const;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, Search search) const {
    if (search == Search::kActive && !activeSelf_) return;
    CollectComponents(out);
    for (Object* child : children_) child->CollectInChildren(out, search);
  }
  template <class F>
  void VisitComponents(F&& visit) {
    // The visit may add or destroy components, so find the place again after each.
    for (size_t i = 0; i < components_.size();) {
      Component* component = components_[i];
      visit(*component);
      if (i < components_.size() && components_[i] == component) ++i;
    }
  }
  const WorldPose& world() const {
    if (stale_) RefreshWorldPose();
    return world_;
  }
  void RefreshWorldPose() const;
  void SetWorldPose(const WorldPose& pose);
  void MarkStale() {
    if (!stale_) SpreadStale();
  }
  void SpreadStale();
  void RefuseNonFinite();

  // What a per-frame write touches comes first, to share a cache line.
  mutable bool stale_ = true;  // If set, it is set on all descendants too.
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool dying_ = false;
  Quat localRotation_;
  Vec3 localPosition_;
  Vec3 localScale_ = kOne;
  uint32_t callbacks_ = 0;
  int layer_ = 0;
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;  // Of a root.
  std::vector<Object*> children_;
  std::vector<Component*> components_;
  mutable WorldPose world_;
  std::string name_;
  const std::string* tag_;
};

/// `object->SetActive(active)`, for a part that may be missing. Null is ignored.
inline void SetActive(Object* object, bool active) {
  if (object) object->SetActive(active);
}
/// Destroys the object and all below it at the end of the frame in which `delay` has passed. Null
/// is ignored.
void Destroy(Object* object, float delay = 0);
void DestroyImmediate(Object* object);
/// Emitted before an object and all below it are destroyed, however that comes about: `Destroy`, an
/// unloaded scene, or a single load that replaces the scenes. It names only the top of each tree
/// that goes, while everything in that tree still works, so that a listener may first move out of
/// it whatever must outlive it.
Signal<Object&>& TreeDestroying();

/// Copies a live object tree with its described fields; references within the tree lead to the
/// copies. The copy is a root of the active scene with the original's world pose, or with the given
/// one, and is awake on return.
Object& Clone(const Object& original);
Object& Clone(const Object& original, Vec3 position, Quat rotation);

}  // namespace lodestone
