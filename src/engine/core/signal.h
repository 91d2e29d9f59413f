#pragma once

#include <deque>
#include <functional>

#include "engine/core/handle.h"

namespace lodestone {

/// An event for code. A listener lasts as long as its owner.
template <class... Args>
class Signal {
 public:
  void Connect(Entity& owner, std::function<void(Args...)> listener) {
    if (depth_ == 0) std::erase_if(listeners_, [](const Listener& old) { return !old.owner; });
    listeners_.push_back({&owner, std::move(listener)});
  }
  void Disconnect(const Entity& owner) {
    for (Listener& listener : listeners_) {
      if (listener.owner == &owner) listener.owner = nullptr;
    }
  }

  /// Listeners connected meanwhile wait for the next time.
  void Emit(Args... args) {
    const Nesting nesting(depth_);
    for (size_t i = 0, count = listeners_.size(); i < count; ++i) {
      if (listeners_[i].owner) listeners_[i].call(args...);
    }
  }

 private:
  struct Listener {
    Handle<Entity> owner;
    std::function<void(Args...)> call;
  };
  struct Nesting {
    explicit Nesting(int& counter) : depth(++counter) {}
    ~Nesting() { --depth; }
    int& depth;
  };

  std::deque<Listener> listeners_;
  int depth_ = 0;
};

}  // namespace lodestone
