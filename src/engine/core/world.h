#pragma once

#include <array>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scheduler.h"

namespace lodestone {

/// Owns every scene, object and component, and takes them through their lifecycle. For the engine's
/// own use: the game goes through `Object`, `Component` and `Scenes`.
class World {
 public:
  static World& Get() { return Engine::Get().world(); }
  World();
  ~World();

  Scheduler& scheduler() { return scheduler_; }
  void SetExecutionOrder(const TypeInfo& type, int order) { executionOrder_[&type] = order; }

  /// A closed scene: what is built in it sleeps until `Wake`.
  Scene& CreateScene(std::string name, int buildIndex);
  /// From now on the scene is among `scenes`.
  void Open(Scene& scene);
  void Wake(Scene& scene);
  /// Closes the scene and destroys its objects. The scene itself lasts until `Remove`.
  void Clear(Scene& scene);
  void Remove(Scene& scene);
  /// The open scenes in the order loaded, without the persistent one.
  std::span<Scene* const> scenes() const { return open_; }
  Scene& persistentScene() const { return *persistent_; }
  /// A scene that never opens, in which a tree is built before `Place` brings it to life.
  Scene& workshop() const { return *workshop_; }
  /// The persistent scene when there is no other.
  Scene& activeScene() const { return active_ ? *active_ : *persistent_; }
  void SetActiveScene(Scene* scene) { active_ = scene; }

  // These two wake nothing.
  Object& NewObject(std::string name, Object* parent, Scene& scene);
  Component& NewComponent(Object& object, const TypeInfo& type);
  /// Moves an object under `parent`, or to the root of `scene`, without waking or telling it.
  void Link(Object& object, Object* parent, Scene& scene);
  /// Takes a tree out of the workshop and wakes it under `parent` or in the active scene.
  void Place(Object& object, Object* parent);
  /// Wakes, enables and disables what a change of activity at these objects affects.
  void UpdateActivity(std::span<Object* const> tops);
  /// Gives the component whichever of `Awake`, `OnEnable` and `OnDisable` it is owed.
  void Refresh(Component& component);

  /// See `TreeDestroying`.
  Signal<Object&> treeDestroying;

  void DestroyLater(Entity& objectOrComponent, float delay);
  void DestroyNow(Object& object);
  void DestroyNow(Component& component);
  /// Destroys the objects of every scene.
  void ClearAll();

  // The parts of a frame. Each update pass first starts the components that are new.
  void StartPending();
  void FixedUpdate();
  void Update();
  void LateUpdate();
  void DestroyDue();
  /// Frees the memory of what was destroyed. No callback may be executing.
  void Collect();

 private:
  struct Doomed {
    Handle<Entity> entity;
    double due;
  };
  struct Affected {
    std::pair<int64_t, size_t> rank;
    Component* component;
  };
  /// The components that get one per-frame callback, in execution order.
  struct Pass {
    Callback callback;
    std::vector<Component*> components;
  };

  template <void (Component::*Call)()>
  void Run(const Pass& pass);
  static void InsertInOrder(std::vector<Component*>& list, Component& component);
  void DropStopped();
  void MarkActivity(Object& object);
  void Unlink(Object& object);
  void Dismiss(Object& object);
  void Dismiss(Component& component);
  void Bury(Object& object);
  void Bury(Component& component);

  Scheduler scheduler_;
  std::unordered_map<const TypeInfo*, int> executionOrder_;
  std::vector<std::unique_ptr<Scene>> allScenes_;
  std::vector<Scene*> open_;
  Scene* persistent_;
  Scene* workshop_;
  Scene* active_ = nullptr;

  std::array<Pass, 3> passes_{
      {{Callback::kFixedUpdate}, {Callback::kUpdate}, {Callback::kLateUpdate}}};
  bool passesHoldStopped_ = false;
  std::vector<Component*> pending_;   // Enabled since the last pass.
  std::vector<Component*> starting_;  // The batch of `pending_` being started.
  std::vector<Affected> affected_;    // A stack: activity changes nest.
  std::vector<Doomed> doomed_;
  std::vector<std::unique_ptr<Entity>> graveyard_;
};

}  // namespace lodestone
