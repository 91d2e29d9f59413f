/*
 * Fills or empties the record of an object, looking its components up once so that later queries
 * only read stored links.
 */
#include "game/artifact/world_object.h"

#include "engine/physics/rigidbody.h"
#include "game/artifact/reveal/looking_glass_object.h"
#include "game/artifact/scan/scan_object_reveal.h"

namespace lodestone {

void WorldObject::SetObject(Object* object, WorldObjectType type) {
  // A destroyed object takes the same path as a missing one, so the type becomes invalid too.
  if (object && object->destroyed()) object = nullptr;
  gameObject = transform = object;
  if (!object) {
    objType = WorldObjectType::kInvalid;
    body = nullptr;
    lookObj = nullptr;
    scanObj = nullptr;
    return;
  }

  objType = type;
  body = object->GetComponent<Rigidbody>();
  // Scanning wins when both flags are set: type 3 (1 | 2) renews `scanObj` and clears `lookObj`.
  if (IsScanable()) {
    scanObj = object->GetComponent<ScanObjectReveal>();
    lookObj = nullptr;
  } else if (IsLookGlass()) {
    lookObj = object->GetComponent<lodestone::LookingGlassObject>();
    scanObj = nullptr;
  }
}

std::string_view WorldObject::Name() const {
  return gameObject ? std::string_view(gameObject->name()) : "None";
}

}  // namespace lodestone
