#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace lodestone {

class TypeInfo;

/// Anything a `Handle` can refer to: an object, a component, an asset or a scene. An entity may be
/// constructed on any thread, but handles to it are made and read on the main thread only.
class Entity {
 public:
  Entity() = default;
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  virtual ~Entity() { Retire(); }

  /// True once destroyed. The memory of objects and components stays valid until the frame ends.
  bool destroyed() const { return slot_ == kRetired; }

 protected:
  /// Makes every handle to this entity read as null.
  void Retire();

 private:
  friend class HandleBase;
  static constexpr uint32_t kRetired = UINT32_MAX;
  uint32_t slot_ = 0;  // Taken when the first handle is made.
};

/// Thrown by `->` and `*` on a null handle. The frame loop reports it as an error that names the
/// component and abandons that one callback or routine, so a hole in the content cannot crash the
/// game. Where a reference may legitimately be missing, test the handle instead.
struct MissingReference : std::runtime_error {
  MissingReference() : std::runtime_error("a reference is missing") {}
};

class HandleBase {
 public:
  Entity* entity() const {
    const Slot& slot = slots_[slot_];
    return slot.generation == generation_ ? slot.entity : nullptr;
  }
  explicit operator bool() const { return entity() != nullptr; }

 protected:
  HandleBase() = default;
  explicit HandleBase(Entity* entity);
  [[noreturn]] static void ThrowMissing();

 private:
  friend class Entity;
  struct Slot {
    Entity* entity;
    uint32_t generation;
    uint32_t nextFree;
  };
  static uint32_t TakeSlot();
  static Slot emptyTable_;
  static Slot* slots_;  // Slot 0 is for ever empty.

  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

/// A weak reference that reads as null once its target is destroyed. Store handles; pass pointers
/// and references. `T` may be incomplete wherever the handle is not dereferenced.
template <class T>
class Handle : public HandleBase {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : HandleBase(target) {}
  Handle(T& target) : HandleBase(&target) {}
  template <class U>
  requires(!std::same_as<U, T> && std::derived_from<U, T>) Handle(const Handle<U>& other)
      : HandleBase(other) {}

  T* get() const { return static_cast<T*>(entity()); }
  operator T*() const { return get(); }
  explicit operator bool() const { return entity() != nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    Entity* target = entity();
    if (!target) ThrowMissing();
    return static_cast<T&>(*target);
  }

  template <class U>
  bool operator==(const Handle<U>& other) const {
    return entity() == other.entity();
  }
  template <class U>
  bool operator==(U* other) const {
    return entity() == other;
  }
  bool operator==(std::nullptr_t) const { return entity() == nullptr; }
};

}  // namespace lodestone
