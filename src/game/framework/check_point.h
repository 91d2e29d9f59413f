#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace lodestone {

class Archive;

/// A trigger volume that saves the player and the listed objects when the player enters, once per
/// scene load, and puts the objects back when its scene loads again.
class CheckPoint final : public Component {
 public:
  // The keys of the stored preferences.
  static constexpr std::string_view LAST_CHECK_POINT_PATH = "LastCheckPointPath";
  static constexpr std::string_view LAST_CHECK_POINT_WAD = "LastCheckPointWad";
  static constexpr std::string_view LAST_CHECK_POINT_NAME = "LastCheckPointName";

  /// Where a death returns the player.
  static inline Handle<CheckPoint> LastCheckPoint;
  static inline std::string LastCheckPointPath;
  static inline std::string LastCheckPointWad;   ///< "WAD_ACT1_050"
  static inline std::string LastCheckPointName;  ///< "ACT1_050.Bridge"
  /// The next checkpoint that restores the last checkpoint's file also warps the player.
  static inline bool WarpingPlayerToCP = false;

  static void Describe(Type<CheckPoint>& type);

  /// Always a file directly in the data directory, whatever the names hold.
  static std::string GetPath(std::string_view name, std::string_view wadName, bool restartableCP);
  /// Whether there is a game to continue.
  static bool HaveCheckPoint();
  static void InitCheckPointInfo();
  static void RestoreLastCPInfo();
  /// The preferences change once the last checkpoint's file is on disk.
  static void SaveLastCPInfo();
  static void SetLastCP(std::string path, std::string wad, std::string name);
  /// Deletes every save and forgets the last checkpoint.
  static void DeleteGame();
  /// Continues the saved game.
  static void RestartFromLastCheckPoint();
  /// Null for a file that is missing, damaged, of another version or outside the data directory.
  static std::shared_ptr<const Archive> LoadFile(const std::string& path);

  void Save(bool forceSave);
  /// False when there is nothing saved.
  bool LoadAndRestoreState(bool warpPlayer);
  void WarpPlayer();
  void LoadGameObject(Object* target, bool recurse);
  /// Deletes this checkpoint's save.
  void Delete();
  /// Bobs an object up and down for a second.
  Routine AckSave(Handle<Object> target);

  /// The main menu can continue from here in a later run.
  bool SafeToRestartGameHere = false;
  std::vector<Handle<Object>> activeOnLoad;
  std::vector<Handle<Object>> deactivateOnLoad;
  std::vector<Handle<Object>> checkPointObjects;
  /// Saved with all their descendants.
  std::vector<Handle<Object>> checkPointHierarchyObjects;

 private:
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  Routine RestoreAtStart();

  std::string path;
  /// Shared with the thread that writes it, so never changed.
  std::shared_ptr<const Archive> checkPointData;
  bool loading = false;
  bool initialized = false;
  bool enteredEarly = false;
};

}  // namespace lodestone
