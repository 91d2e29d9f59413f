/*
 * Turns a type name into the hash that identifies a saved record, and packs vectors into its float
 * slots.
 */
#include "game/framework/component_with_check_point.h"

#include "game/framework/string_hash.h"

namespace lodestone {

ComponentCheckPointData::ComponentCheckPointData(std::string_view componentName)
    : uid(StringHash(componentName)) {}

// The caller must keep firstSlot at 9 or below, since 9 already reaches slot 11, the last.
Vec3 ComponentCheckPointData::GetVector(size_t firstSlot) const {
  return {floatData[firstSlot], floatData[firstSlot + 1], floatData[firstSlot + 2]};
}

void ComponentCheckPointData::SetVector(size_t firstSlot, Vec3 vector) {
  floatData[firstSlot] = vector.x;
  floatData[firstSlot + 1] = vector.y;
  floatData[firstSlot + 2] = vector.z;
}

}  // namespace lodestone
