/*
 * Builds objects and components, works out which callbacks they are owed, and destroys them in two
 * stages. A change of activity ends in `Refresh`, which compares whether a component should run
 * with whether it does and calls the difference; `StartPending` then starts it and enters it in
 * the pass lists. Callbacks can re-enter this code, so lists are copied, indexed or swapped while
 * they run, and destroyed entities stay in `graveyard_` until `Collect`.
 */
#include "engine/core/world.h"

namespace lodestone {
namespace {

constexpr uint32_t kFrameCallbacks = Bit(Callback::kStart) | Bit(Callback::kFixedUpdate) |
                                     Bit(Callback::kUpdate) | Bit(Callback::kLateUpdate);

/// Searches from the back, where the most recently built objects are.
void EraseOne(std::vector<Object*>& objects, Object* object) {
  const auto found = std::find(objects.rbegin(), objects.rend(), object);
  // A reverse iterator's base is one element further on, hence the step: for index 1 of 3,
  // `found.base()` is index 2 and `std::next(found).base()` is index 1.
  if (found != objects.rend()) objects.erase(std::next(found).base());
}

}  // namespace

World::World()
    : persistent_(&CreateScene("Persistent", -1)), workshop_(&CreateScene("Workshop", -1)) {
  // Set directly rather than through `Open`, which would list it among `scenes`.
  persistent_->open_ = true;
}

World::~World() = default;

Scene& World::CreateScene(std::string name, int buildIndex) {
  // The constructor is private to `World`, so `std::make_unique` cannot reach it.
  return *allScenes_.emplace_back(new Scene(std::move(name), buildIndex));
}

void World::Open(Scene& scene) {
  scene.open_ = true;
  open_.push_back(&scene);
}

void World::Wake(Scene& scene) { UpdateActivity(scene.roots_); }

void World::Clear(Scene& scene) {
  std::erase(open_, &scene);
  if (active_ == &scene) active_ = nullptr;
  // An object that is being told may rescue another, or add one.
  while (!scene.roots_.empty()) {
    const std::vector<Object*> roots = scene.roots_;
    for (Object* root : roots) {
      // A callback for an earlier root may have moved this one under a parent or to another scene,
      // or destroyed it.
      if (!root->parent_ && root->scene_ == &scene) Dismiss(*root);
    }
    std::erase_if(scene.roots_, [this](Object* root) {
      if (root->dying_) Bury(*root);
      return root->dying_;
    });
  }
}

void World::Remove(Scene& scene) {
  Clear(scene);
  const auto owner = std::ranges::find(allScenes_, &scene, &std::unique_ptr<Scene>::get);
  if (owner == allScenes_.end()) return;
  scene.Retire();
  // Moved rather than freed, so pointers to the scene hold until `Collect`.
  graveyard_.push_back(std::move(*owner));
  allScenes_.erase(owner);
}

void World::ClearAll() {
  // Newest first, so that the persistent scene outlasts the others.
  const auto occupied = [](const auto& scene) { return !scene->roots_.empty(); };
  // Searches afresh each round, because a callback may put objects into a scene that was already
  // cleared.
  for (;;) {
    const auto last = std::find_if(allScenes_.rbegin(), allScenes_.rend(), occupied);
    if (last == allScenes_.rend()) break;
    Clear(**last);
  }
  Collect();
}

Object& World::NewObject(std::string name, Object* parent, Scene& scene) {
  auto* object = new Object(std::move(name));
  Link(*object, parent, scene);
  return *object;
}

Component& World::NewComponent(Object& object, const TypeInfo& type) {
  auto* component = static_cast<Component*>(type.create().release());
  component->object_ = &object;
  component->type_ = &type;
  const auto order = executionOrder_.find(&type);
  component->order_ = order == executionOrder_.end() ? 0 : order->second;
  // Nothing would ever bury a component added to a destroyed object, so it goes to the graveyard
  // at once. The reference returned lasts until `Collect`.
  if (object.destroyed()) {
    Bury(*component);
  } else {
    object.components_.push_back(component);
    object.callbacks_ |= type.callbacks;
  }
  return *component;
}

// Keeps an object in exactly one list: its parent's children, with a null `scene_`, or the roots
// of its scene.
void World::Link(Object& object, Object* parent, Scene& scene) {
  Unlink(object);
  object.parent_ = parent;
  object.scene_ = parent ? nullptr : &scene;
  (parent ? parent->children_ : scene.roots_).push_back(&object);
}

void World::Unlink(Object& object) {
  if (object.parent_) EraseOne(object.parent_->children_, &object);
  if (object.scene_) EraseOne(object.scene_->roots_, &object);
}

void World::Place(Object& object, Object* parent) {
  if (parent && parent->dying_) return DestroyNow(object);
  Link(object, parent, activeScene());
  object.MarkStale();
  Object* const top = &object;
  UpdateActivity({&top, 1});
}

void World::MarkActivity(Object& object) {
  const bool above = object.parent_ ? object.parent_->activeInHierarchy_ : object.scene_->open_;
  const bool active = above && object.activeSelf_;
  // Activity below depends only on this result, so an unchanged object ends the descent.
  if (active == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = active;
  for (Component* component : object.components_) {
    if (!active) scheduler_.Stop(*component, {});
    // Waking goes by execution order, with the index keeping tree order among equals: ranks (10,
    // 0) and (-5, 1) wake the second component first. Going inactive uses tree order alone.
    const int64_t order = component->type_->wakesFirst ? INT64_MIN : component->order_;
    affected_.push_back({{active ? order : 0, affected_.size()}, component});
  }
  for (Object* child : object.children_) MarkActivity(*child);
}

// Marks every object before the first callback, so callbacks see the final activity. A nested call
// works above `last` and shrinks the stack back, so entries are reached by index, as the storage
// may move.
void World::UpdateActivity(std::span<Object* const> tops) {
  const size_t first = affected_.size();
  for (Object* top : tops) MarkActivity(*top);
  const size_t last = affected_.size();
  std::ranges::sort(std::span(affected_).subspan(first), {}, &Affected::rank);
  for (size_t i = first; i < last; ++i) Refresh(*affected_[i].component);
  affected_.resize(first);
}

void World::Refresh(Component& component) {
  const Object& object = *component.object_;
  const auto alive = [&] {
    return object.activeInHierarchy_ && !object.dying_ && !component.dying_;
  };
  if (!component.awoken_ && alive()) {
    component.awoken_ = true;
    // Holds back `OnEnable` if `Awake` itself leads to another `Refresh`; the check below then
    // makes up for it.
    component.inAwake_ = true;
    component.Guarded([&] { component.Awake(); });
    component.inAwake_ = false;
  }
  // Asks `alive` again, because `Awake` may have deactivated or destroyed the component.
  const bool run = component.awoken_ && !component.inAwake_ && component.enabled_ && alive();
  if (run == component.running_) return;
  // Set before the callback, so that a nested `Refresh` compares with the new state.
  component.running_ = run;
  if (!run) {
    // A pass may be walking its list right now, so removal is left to `DropStopped`.
    passesHoldStopped_ |= component.listed_ != 0;
    return component.Guarded([&] { component.OnDisable(); });
  }
  if (!component.pending_ && (component.type_->callbacks & kFrameCallbacks)) {
    component.pending_ = true;
    InsertInOrder(pending_, component);
  }
  component.Guarded([&] { component.OnEnable(); });
}

void World::InsertInOrder(std::vector<Component*>& list, Component& component) {
  // The upper bound puts a component after those of equal order, so they keep their order of
  // arrival.
  list.insert(std::ranges::upper_bound(list, component.order_, {}, &Component::order_), &component);
}

void World::StartPending() {
  while (!pending_.empty()) {
    // `Start` may enable further components; they collect in `pending_` and form the next batch.
    starting_.swap(pending_);
    for (Component* component : starting_) {
      component->pending_ = false;
      if (component->running_ && !component->started_) {
        component->started_ = true;
        component->Guarded([&] { component->Start(); });
      }
      if (!component->running_) continue;
      for (Pass& pass : passes_) {
        const uint32_t bit = Bit(pass.callback);
        // A component disabled and enabled again before `DropStopped` is still listed, and must
        // not be entered twice.
        if (!(component->type_->callbacks & bit) || (component->listed_ & bit)) continue;
        component->listed_ |= bit;
        InsertInOrder(pass.components, *component);
      }
    }
    starting_.clear();
  }
}

template <void (Component::*Call)()>
void World::Run(const Pass& pass) {
  StartPending();
  // Callbacks cannot change this list: only `StartPending` adds to it and only `DropStopped`
  // removes. Components stopped during the pass are skipped.
  for (Component* component : pass.components) {
    if (component->running_) component->Guarded([&] { (component->*Call)(); });
  }
}

// These indexes follow the order in which `passes_` is initialized.
void World::FixedUpdate() { Run<&Component::FixedUpdate>(passes_[0]); }
void World::Update() { Run<&Component::Update>(passes_[1]); }
void World::LateUpdate() { Run<&Component::LateUpdate>(passes_[2]); }

void World::DropStopped() {
  if (!std::exchange(passesHoldStopped_, false)) return;
  for (Pass& pass : passes_) {
    std::erase_if(pass.components, [](Component* component) {
      // Clearing all bits at once is right, as a stopped component leaves every list in this same
      // sweep.
      if (!component->running_) component->listed_ = 0;
      return !component->running_;
    });
  }
}

void World::DestroyLater(Entity& objectOrComponent, float delay) {
  doomed_.push_back({&objectOrComponent, delay > 0 ? Time::now() + delay : 0});
}

void World::DestroyDue() {
  // The size is read anew each time, so something doomed without delay by a callback here still
  // goes in this pass.
  for (size_t i = 0; i < doomed_.size(); ++i) {
    if (doomed_[i].due > Time::now()) continue;
    Entity* entity = std::exchange(doomed_[i].entity, nullptr);
    if (auto* object = dynamic_cast<Object*>(entity)) {
      DestroyNow(*object);
    } else if (entity) {
      DestroyNow(static_cast<Component&>(*entity));
    }
  }
  std::erase_if(doomed_, [](const Doomed& doomed) { return !doomed.entity; });
}

// Destruction has two halves. `Dismiss` tells everything, parents first, while all handles still
// work; `Bury` then invalidates them. A callback may start either again, so both can be repeated.

void World::DestroyNow(Object& object) {
  if (object.dying_) return;
  Dismiss(object);
  // A callback may have destroyed the parent, and this object along with it.
  if (object.destroyed()) return;
  Unlink(object);
  Bury(object);
}

void World::DestroyNow(Component& component) {
  if (component.dying_) return;
  Dismiss(component);
  if (component.destroyed()) return;
  Object& object = *component.object_;
  std::erase(object.components_, &component);
  // Rebuilt from the rest, because another component may share a bit with the one removed.
  object.callbacks_ = 0;
  for (const Component* other : object.components_) object.callbacks_ |= other->type_->callbacks;
  Bury(component);
}

void World::Dismiss(Object& object) {
  // True once per tree: not for a child of a dying parent, nor when a dying object is dismissed
  // again.
  const bool top = !object.dying_ && !(object.parent_ && object.parent_->dying_);
  // Marked first, so that a listener can neither start this again nor add to the tree.
  object.dying_ = true;
  if (top) treeDestroying.Emit(object);
  for (Component* component : std::vector(object.components_)) Dismiss(*component);
  for (Object* child : std::vector(object.children_)) {
    // A child that a callback moved elsewhere is spared.
    if (child->parent_ == &object) Dismiss(*child);
  }
}

void World::Dismiss(Component& component) {
  if (component.dying_) return;
  component.dying_ = true;
  scheduler_.Stop(component, {});
  // With `dying_` set this can only disable, so `OnDisable` comes before `OnDestroy`.
  Refresh(component);
  if (component.awoken_) component.Guarded([&] { component.OnDestroy(); });
}

void World::Bury(Object& object) {
  if (object.destroyed()) return;
  for (Object* child : object.children_) Bury(*child);
  for (Component* component : object.components_) Bury(*component);
  object.children_.clear();
  object.components_.clear();
  object.callbacks_ = 0;
  object.dying_ = true;
  object.activeSelf_ = object.activeInHierarchy_ = false;
  object.parent_ = nullptr;
  // The workshop never opens, so a later look at this object's activity finds a valid scene and
  // wakes nothing.
  object.scene_ = workshop_;
  object.Retire();
  graveyard_.emplace_back(&object);
}

void World::Bury(Component& component) {
  component.dying_ = true;
  component.Retire();
  graveyard_.emplace_back(&component);
}

void World::Collect() {
  // Routines, pass lists and `pending_` hold plain pointers to components, so all are pruned
  // before the graveyard is emptied.
  scheduler_.Sweep();
  DropStopped();
  if (graveyard_.empty()) return;
  std::erase_if(pending_, [](const Component* component) { return component->dying_; });
  // In the order buried: a component's destructor still finds its object.
  for (size_t i = 0; i < graveyard_.size(); ++i) graveyard_[i].reset();
  graveyard_.clear();
}

}  // namespace lodestone
