#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace lodestone {

class Object;

/// The objects loaded from one scene file. A `Handle<Scene>` reads as null once it is unloaded.
class Scene final : public Entity {
 public:
  const std::string& name() const { return name_; }
  /// The place in the build list; -1 for the persistent scene.
  int buildIndex() const { return buildIndex_; }
  std::span<Object* const> roots() const { return roots_; }

 private:
  friend class World;
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

  std::string name_;
  int buildIndex_;
  bool open_ = false;  // False while it is being built: its objects are asleep and cannot be found.
  std::vector<Object*> roots_;
};

}  // namespace lodestone
