#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node.h"

namespace lodestone {

class Content;
class TypeInfo;

/// An object as content describes it, with its templates, parameters and overrides worked in.
/// Making one touches no live object, so the loader thread can do it.
struct Blueprint {
  struct Attachment {
    const TypeInfo* type;
    Node fields;
  };

  std::string name;
  std::string tag;
  int layer = 0;
  bool active = true;
  Vec3 position;
  Quat rotation;
  Vec3 scale = kOne;
  std::vector<Attachment> components;
  std::vector<Blueprint> children;
  /// The template files whose top object this is.
  std::vector<const std::string*> topOf;
};

// Both throw `ContentError`.
std::vector<Blueprint> ExpandScene(Content& content, const Node& file);
Blueprint ExpandTemplate(Content& content, const Node& file);

}  // namespace lodestone
