#pragma once

#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace lodestone {

class Camera;
class Collider;
struct CapsuleHit;
struct Collision;

// The callbacks that reach only the types that override them.
#define LODESTONE_CALLBACKS(X) \
  X(Start)                     \
  X(FixedUpdate)               \
  X(Update)                    \
  X(LateUpdate)                \
  X(OnTriggerEnter)            \
  X(OnTriggerStay)             \
  X(OnTriggerExit)             \
  X(OnCollisionEnter)          \
  X(OnCollisionStay)           \
  X(OnCollisionExit)           \
  X(OnCapsuleHit)              \
  X(OnWillRenderObject)        \
  X(OnPoseChanged)             \
  X(OnParentChanged)           \
  X(OnLayerChanged)

enum class Callback : uint32_t {
#define LODESTONE_ENUMERATE(Name) k##Name,
  LODESTONE_CALLBACKS(LODESTONE_ENUMERATE)
#undef LODESTONE_ENUMERATE
};

constexpr uint32_t Bit(Callback callback) { return 1u << static_cast<uint32_t>(callback); }

/// A piece of behaviour or data on an object. docs/architecture.md gives the order of callbacks.
class Component : public Entity {
 public:
  Object& object() const { return *object_; }
  const TypeInfo& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Between `OnEnable` and `OnDisable`.
  bool activeAndEnabled() const { return running_; }
  /// `Awake` has begun.
  bool awoken() const { return awoken_; }

  template <class T>
  T* GetComponent() const {
    return object_->GetComponent<T>();
  }

  /// Runs the routine up to its first wait. It ends when the object is deactivated or destroyed,
  /// not when this component is disabled. Nothing starts on an inactive object.
  RoutineId StartRoutine(Routine routine) { return StartRoutine({}, std::move(routine)); }
  /// `name` must be a string literal.
  RoutineId StartRoutine(std::string_view name, Routine routine);
  /// Stops every routine of this component that was started under `name`.
  void StopRoutine(std::string_view name);
  void StopAllRoutines();

  /// Calls a described method later, even if the object is inactive by then.
  void CallAfter(std::string_view method, float delay) { CallEvery(method, delay, -1); }
  void CallEvery(std::string_view method, float firstDelay, float interval);
  /// Cancels the timed calls of `method`, or all of them.
  void CancelCalls(std::string_view method = {});
  bool IsCallPending(std::string_view method) const;

  /// Calls the described method of that name that the arguments suit best (see
  /// `TypeInfo::FindMethod`). Nothing when none of them takes these arguments.
  std::optional<Value> Call(std::string_view method, std::span<const Value> arguments = {});

  /// For the engine: runs `call`, and reports instead of passing on a `MissingReference`.
  template <class F>
  void Guarded(F&& call) {
    try {
      call();
    } catch (const MissingReference& error) {
      ReportFault(error.what());
    }
  }
  /// Logs an error that names this component and its object; only the first one is logged.
  void ReportFault(std::string_view message);

  // Called by the engine. Override them privately.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  /// Only after `Awake` has run. Handles to the component are still valid here.
  virtual void OnDestroy() {}
  /// Hears every `SetEnabled` before it takes effect, also one that changes nothing: for a type
  /// that holds itself disabled for a while and keeps what it was asked for meanwhile.
  virtual void OnSetEnabled(bool /*enabled*/) {}

  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  /// The character capsule on this object touched something while it moved.
  virtual void OnCapsuleHit(const CapsuleHit&) {}
  /// The renderer on this object is about to be drawn by `camera`.
  virtual void OnWillRenderObject(Camera& /*camera*/) {}

  // For services that mirror objects. They reach disabled components too.
  /// The world pose went stale. It comes once until the pose is next read; only take note here.
  virtual void OnPoseChanged() {}
  /// This object or an ancestor has a new parent.
  virtual void OnParentChanged() {}
  virtual void OnLayerChanged() {}

 private:
  friend class Object;
  friend class Scheduler;
  friend class World;

  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  int order_ = 0;
  uint16_t routineCount_ = 0;
  uint8_t listed_ = 0;  // The `Callback` bits of the per-frame lists that hold this component.
  bool enabled_ = true;
  bool running_ = false;
  bool awoken_ : 1 = false;
  bool inAwake_ : 1 = false;
  bool started_ : 1 = false;
  bool pending_ : 1 = false;
  bool dying_ : 1 = false;
  bool faulted_ : 1 = false;
};

/// Destroys the component at the end of the frame in which `delay` has passed. Null is ignored.
void Destroy(Component* component, float delay = 0);
void DestroyImmediate(Component* component);

template <class T>
uint32_t detail::OverriddenCallbacks() {
  uint32_t mask = 0;
  // An inherited callback is a member of `Component`. An override is not, or cannot be named here.
#define LODESTONE_DETECT(Name)                                                              \
  if (!requires { requires std::same_as<decltype(&T::Name), decltype(&Component::Name)>; }) \
    mask |= Bit(Callback::k##Name);
  LODESTONE_CALLBACKS(LODESTONE_DETECT)
#undef LODESTONE_DETECT
  return mask;
}

template <class T>
T* Object::GetComponent() const {
  for (Component* component : components_) {
    if (T* match = dynamic_cast<T*>(component)) return match;
  }
  return nullptr;
}

template <class T>
void Object::CollectComponents(std::vector<T*>& out) const {
  for (Component* component : components_) {
    if (T* match = dynamic_cast<T*>(component)) out.push_back(match);
  }
}

template <class T>
T& Object::AddComponent() {
  const TypeInfo* registered = TypeInfo::Find(typeid(T));
  return static_cast<T&>(AddComponent(registered ? *registered : TypeOf<T>()));
}

template <class F>
void Object::Dispatch(Callback callback, F&& call) {
  if (!Handles(callback)) return;
  VisitComponents([&](Component& component) {
    if (component.type().callbacks & Bit(callback)) component.Guarded([&] { call(component); });
  });
}

inline bool Object::Handles(Callback callback) const { return callbacks_ & Bit(callback); }

}  // namespace lodestone
