/*
 * Captures scene objects as a flat list of records, parent before children, and restores a subtree
 * by looking up each object's record through its uid.
 */
#include "game/framework/saves/archive.h"

namespace lodestone {

// A storing archive is stamped as current; any other starts at version 0 and counts as out of date
// until its version is overwritten.
Archive::Archive(std::string name, bool storing)
    : IsStoring(storing), version(storing ? kCURR_VERSION : 0), Name(std::move(name)) {}

void Archive::SaveGameObject(const Object& object, bool recurse) {
  gameObjectData.emplace_back(object);
  if (!recurse) return;
  for (const Object* child : object.children()) SaveGameObject(*child, true);
}

const GameObjectData* Archive::GetCheckPointData(const Object& object) const {
  const auto record =
      std::ranges::find(gameObjectData, GameObjectData::CalcHashCode(object), &GameObjectData::uid);
  // This points into `gameObjectData`, so saving another object may leave it dangling.
  return record == gameObjectData.end() ? nullptr : &*record;
}

void Archive::LoadGameObject(Object& object, const GameObjectData& record, bool recurse) const {
  record.Restore(object);
  if (!recurse) return;
  // Restoring a child can detach it, or make it destroy a sibling.
  const std::vector<Handle<Object>> children(object.children().begin(), object.children().end());
  for (Object* child : children) {
    const GameObjectData* childRecord = child ? GetCheckPointData(*child) : nullptr;
    if (childRecord) LoadGameObject(*child, *childRecord, true);
  }
}

}  // namespace lodestone
