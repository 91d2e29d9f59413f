#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/saves/game_object_data.h"

namespace lodestone {

/// The objects that one checkpoint has captured.
class Archive {
 public:
  static constexpr int32_t kCURR_VERSION = 13;

  Archive() = default;
  Archive(std::string name, bool storing);
  friend bool operator==(const Archive&, const Archive&) = default;

  static int32_t CurrentVersion() { return kCURR_VERSION; }
  bool IsUpToDate() const { return version == kCURR_VERSION; }

  void SaveGameObject(const Object& object, bool recurse);
  /// The first record with the object's uid, or null.
  const GameObjectData* GetCheckPointData(const Object& object) const;
  /// With `recurse`, a child without a record is passed over with all below it.
  void LoadGameObject(Object& object, const GameObjectData& record, bool recurse) const;

  bool IsStoring = false;
  int32_t version = 0;
  std::string Name;
  std::vector<GameObjectData> gameObjectData;
};

/// As an object graph in the MS-NRBF binary format.
std::string EncodeArchive(const Archive& archive);
/// Nothing unless `bytes` hold exactly one whole archive, all of whose numbers are finite.
std::optional<Archive> DecodeArchive(std::string_view bytes);

}  // namespace lodestone
