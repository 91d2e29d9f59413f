/*
 * Implements the objects of the scene tree: searches, re-parenting, messages and cloning. The
 * `World` singleton makes objects, links them to parents and works out activity, while the methods
 * here check a request and change the object's own state around those calls. New trees are built
 * in `workshop()` and placed only once they are complete.
 */
#include "engine/core/object.h"

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/strings.h"
#include "engine/core/world.h"

namespace lodestone {
namespace {

const std::string* Untagged() {
  static const std::string* const tag = Intern("Untagged");
  return tag;
}

/// Depth first over the objects of a tree, until `visit` gives a result.
template <class Visit>
Object* FirstIn(std::span<Object* const> objects, const Visit& visit, Search search) {
  for (Object* object : objects) {
    // Skipping an inactive object skips its whole subtree, since nothing below it can be active in
    // the hierarchy.
    if (search == Search::kActive && !object->activeSelf()) continue;
    if (Object* found = visit(*object)) return found;
    if (Object* found = FirstIn(object->children(), visit, search)) return found;
  }
  return nullptr;
}

template <class Visit>
Object* FirstInScenes(const Visit& visit, Search search = Search::kActive) {
  const World& world = World::Get();
  for (const Scene* scene : world.scenes()) {
    if (Object* found = FirstIn(scene->roots(), visit, search)) return found;
  }
  // The persistent scene comes last, so a match in a loaded scene wins over one there.
  return FirstIn(world.persistentScene().roots(), visit, search);
}

void TellParentChanged(Object& object) {
  object.Dispatch(Callback::kOnParentChanged, [](Component& c) { c.OnParentChanged(); });
  // `Child` looks the index up afresh on each pass and gives null past the end, so a callback that
  // changes the child list cannot leave the loop with a stale iterator.
  for (size_t i = 0; Object* child = object.Child(i); ++i) TellParentChanged(*child);
}

using CopiedComponents = std::vector<std::pair<Component*, Component*>>;

// Copies the tree parent first and records each original with its twin in `copies`. Component
// fields are not copied yet, because they may refer to objects further on that have no twin so
// far; the pairs in `components` let `Clone` do that afterwards.
Object& CopyTree(const Object& original, Object* parent, CopyMap& copies,
                 CopiedComponents& components) {
  World& world = World::Get();
  Object& copy = world.NewObject(original.name(), parent, world.workshop());
  copies.Add(original, copy);
  copy.SetTag(original.tag());
  copy.SetLayer(original.layer());
  copy.SetActive(original.activeSelf());
  copy.SetLocalPosition(original.localPosition());
  copy.SetLocalRotation(original.localRotation());
  copy.SetLocalScale(original.localScale());
  for (Component* component : original.components()) {
    Component& twin = world.NewComponent(copy, component->type());
    copies.Add(*component, twin);
    components.emplace_back(component, &twin);
  }
  for (const Object* child : original.children()) CopyTree(*child, &copy, copies, components);
  return copy;
}

}  // namespace

Object::Object(std::string name) : name_(std::move(name)), tag_(Untagged()) {}

Object::~Object() = default;

Object& Object::Create(std::string name, Object* parent) {
  World& world = World::Get();
  Object& object = world.NewObject(std::move(name), nullptr, world.workshop());
  world.Place(object, parent);
  return object;
}

Object* Object::FindInScenes(std::string_view nameOrPath, Search search) {
  // `TakeUntil` also cuts the segment off `nameOrPath`. For "Rig/Head" the visit compares names
  // with "Rig" and passes "Head" to `Find`; for a plain name the rest is empty and `Find` returns
  // the object itself.
  const std::string_view name = TakeUntil(nameOrPath, '/');
  const auto visit = [&](const Object& object) -> Object* {
    Object* found = object.name_ == name ? object.Find(nameOrPath) : nullptr;
    // `Find` ignores activity, so an inactive "Head" under an active "Rig" has to be turned down
    // here.
    return found && (found->activeInHierarchy_ || search == Search::kAll) ? found : nullptr;
  };
  return FirstInScenes(visit, search);
}

Object* Object::FindWithTag(std::string_view tag) {
  return FirstInScenes([&](Object& object) { return object.HasTag(tag) ? &object : nullptr; });
}

std::vector<Object*> Object::FindAllWithTag(std::string_view tag) {
  std::vector<Object*> found;
  // The visit gives null even on a match, which keeps the search going through all active objects.
  FirstInScenes([&](Object& object) -> Object* {
    if (object.HasTag(tag)) found.push_back(&object);
    return nullptr;
  });
  return found;
}

std::vector<Object*> Object::AllRoots() {
  const World& world = World::Get();
  std::vector<Object*> roots;
  const auto add = [&](const Scene& scene) {
    roots.insert(roots.end(), scene.roots().begin(), scene.roots().end());
  };
  for (const Scene* scene : world.scenes()) add(*scene);
  add(world.persistentScene());
  return roots;
}

std::string Object::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

void Object::SetTag(std::string_view tag) { tag_ = Intern(tag); }

void Object::SetLayer(int layer) {
  if (layer == layer_ || layer < 0 || layer >= kLayerCount) return;
  layer_ = layer;
  Dispatch(Callback::kOnLayerChanged, [](Component& c) { c.OnLayerChanged(); });
}

void Object::SetActive(bool active) {
  if (active == activeSelf_ || dying_) return;
  activeSelf_ = active;
  Object* const self = this;
  // Only the object's own flag is set above; `activeInHierarchy_` is left to `World`, which takes
  // a span, here of one object.
  World::Get().UpdateActivity({&self, 1});
}

Object& Object::root() const { return parent_ ? parent_->root() : const_cast<Object&>(*this); }

Object* Object::Child(size_t index) const {
  return index < children_.size() ? children_[index] : nullptr;
}

Object* Object::Find(std::string_view path) const {
  if (path.empty()) return const_cast<Object*>(this);
  const std::string_view name = TakeUntil(path, '/');
  if (name == ".") return Find(path);
  if (name == "..") return parent_ ? parent_->Find(path) : nullptr;
  // Siblings may share a name, so a dead end moves on to the next: for "Arm/Hand" with two
  // children "Arm", the second is tried when the first has no "Hand".
  for (const Object* child : children_) {
    if (child->name_ != name) continue;
    if (Object* found = child->Find(path)) return found;
  }
  return nullptr;
}

bool Object::IsWithin(const Object& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

void Object::SetParent(Object* parent, Keep keep) {
  // Whatever is put into a tree that is going would go unannounced, so it stays where it is.
  const auto going = [](const Object* tree) {
    for (; tree; tree = tree->parent_) {
      if (tree->dying_) return true;
    }
    return false;
  };
  if (parent == parent_ || dying_ || going(parent)) return;
  if (parent && parent->IsWithin(*this)) {
    return Log::Error("\"{}\" cannot be put under \"{}\", which is inside it", path(),
                      parent->path());
  }
  // Must be copied before `Link`, because the world pose depends on the parent. Take a child at
  // local x 2 under an unrotated, unscaled parent at x 10, made a root: `kWorldPose` keeps it at
  // world x 12, while `kLocalPose` keeps local x 2 and so moves it to world x 2.
  const WorldPose before = world();
  World::Get().Link(*this, parent, scene());
  // The cached world poses of this object and its descendants still come from the old parent.
  MarkStale();
  if (keep == Keep::kWorldPose) SetWorldPose(before);
  // Callbacks run after the link and the pose are settled, so they see the new place.
  TellParentChanged(*this);
  Object* const self = this;
  World::Get().UpdateActivity({&self, 1});
}

void Object::MakePersistent() {
  Object& top = root();
  Scene& persistent = World::Get().persistentScene();
  // The root moves, not just this object, so everything else in its tree becomes persistent too.
  if (!top.dying_ && top.scene_ != &persistent) World::Get().Link(top, nullptr, persistent);
}

Component& Object::AddComponent(const TypeInfo& type) {
  Component& component = World::Get().NewComponent(*this, type);
  World::Get().Refresh(component);
  return component;
}

bool Object::SendMessage(std::string_view method, const Value& argument, Receiver receiver) {
  if (!activeInHierarchy_) return false;
  // An empty `Value` becomes a span of no arguments, so the method is called without any.
  const std::span arguments(&argument, std::holds_alternative<std::monostate>(argument) ? 0 : 1);
  bool answered = false;
  bool named = false;
  VisitComponents([&](Component& c) {
    // `|=` does not short-circuit, so later components are called even after one has answered.
    answered |= c.Call(method, arguments).has_value();
    named |= c.type().HasMethod(method);
  });
  // `named` tells an argument that does not fit from a method that is not there. The first is an
  // error even for an optional receiver.
  if (!answered && (named || receiver == Receiver::kRequired)) {
    Log::Error("nothing on \"{}\" answers the message \"{}\" with {}", path(), method,
               ArgumentKinds(arguments));
  }
  return answered;
}

bool Object::BroadcastMessage(std::string_view method, const Value& argument) {
  bool answered = SendMessage(method, argument);
  // Loops over a copy, because a called method may change `children_`.
  for (Object* child : std::vector(children_))
    answered |= child->BroadcastMessage(method, argument);
  return answered;
}

void Destroy(Object* object, float delay) {
  if (object) World::Get().DestroyLater(*object, delay);
}

void DestroyImmediate(Object* object) {
  if (object) World::Get().DestroyNow(*object);
}

Signal<Object&>& TreeDestroying() { return World::Get().treeDestroying; }

Object& Clone(const Object& original) {
  return Clone(original, original.position(), original.rotation());
}

Object& Clone(const Object& original, Vec3 position, Quat rotation) {
  CopyMap copies;
  CopiedComponents components;
  Object& copy = CopyTree(original, nullptr, copies, components);
  copy.SetPose(position, rotation);
  // Runs once the whole tree has its twins, so that a reference to any object or component within
  // it can be led to the copy.
  for (const auto& [from, to] : components) {
    from->type().CopyFields(InstanceOf(*to), InstanceOf(*from), copies);
  }
  // Placed last, so that the copy enters the active scene with its pose and fields already set.
  World::Get().Place(copy, nullptr);
  return copy;
}

}  // namespace lodestone
