/*
 * Expands a template's node into a blueprint once, when it is read, and builds a fresh object tree
 * from it for each `Instantiate`. The tree is finished in the workshop before `Place` moves it to
 * its parent.
 */
#include "engine/content/template.h"

#include "engine/content/content.h"
#include "engine/content/readers.h"
#include "engine/core/world.h"

namespace lodestone {
namespace {

/// A sleeping copy in the workshop.
Object* Build(const Blueprint& blueprint) {
  try {
    Builder builder({&blueprint, 1}, World::Get().workshop());
    builder.Advance();
    return builder.roots().front();
  } catch (const ContentError& error) {
    Log::Error("{}", error.what());
    return nullptr;
  }
}

}  // namespace

LODESTONE_REGISTER(Template);

Template::Template() = default;
Template::~Template() = default;

void Template::Read(const Node& node, Reader&) {
  blueprint_ = std::make_unique<Blueprint>(ExpandTemplate(Content::Get(), node));
}

Object* Template::Instantiate(Object* parent) const {
  Object* object = Build(*blueprint_);
  if (object) World::Get().Place(*object, parent);
  return object;
}

Object* Template::Instantiate(Vec3 position, Quat rotation, Object* parent) const {
  Object* object = Build(*blueprint_);
  if (!object) return nullptr;
  // The pose is set before `Place`, so the object is never awake at the wrong spot. Under an
  // unrotated, unscaled parent at x = 10, world x = 12 becomes local x = 2.
  object->SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
  object->SetLocalRotation(parent ? Inverse(parent->rotation()) * rotation : rotation);
  World::Get().Place(*object, parent);
  return object;
}

}  // namespace lodestone
