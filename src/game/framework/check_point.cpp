/*
 * Saves the player and listed objects when the player enters a trigger, and restores them when the
 * scene loads or the game restarts from there. State lives in three places: an archive in the
 * checkpoint's memory, its file, and a preferences record that names the file to continue from.
 * Save fills them in that order, the record only for restartable checkpoints and only once the
 * file is written. The static last-checkpoint fields carry the current choice across scenes. A
 * restart restores a live checkpoint in place, or loads its scene and leaves WarpingPlayerToCP for
 * RestoreAtStart to pick up.
 */
#include "game/framework/check_point.h"

#include "engine/core/layers.h"
#include "engine/device/devices.h"
#include "engine/physics/collider.h"
#include "game/framework/game_controller.h"
#include "game/framework/saves/archive.h"
#include "game/framework/saves/save_files.h"
#include "game/framework/wad_loader.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

/// Continuing keeps the non-restartable saves written up to this long after the last checkpoint.
constexpr std::chrono::seconds kSameMoment{10};

/// The preference that names a new restartable file from before it is written until the record
/// leads to it. Such a file must not outlive a crash: its checkpoint would restore its objects
/// ahead of the player, and never save.
constexpr std::string_view kUnrecordedPath = "UnrecordedCheckPointPath";

constexpr int kBobSteps = 20;
constexpr float kBobHeight = 0.3f;
constexpr float kBobStepTime = 0.05f;

const ShutdownHook kForgetLastCheckPoint([] {
  CheckPoint::InitCheckPointInfo();
  CheckPoint::WarpingPlayerToCP = false;
});

// One call sets all four values, so the path, wad and name belong together and the unrecorded mark
// goes as the record arrives.
void StoreRecord(Preferences& preferences, std::string path, std::string wad, std::string name) {
  preferences.SetStrings({{std::string(CheckPoint::LAST_CHECK_POINT_PATH), std::move(path)},
                          {std::string(CheckPoint::LAST_CHECK_POINT_WAD), std::move(wad)},
                          {std::string(CheckPoint::LAST_CHECK_POINT_NAME), std::move(name)},
                          {std::string(kUnrecordedPath), ""}});
}

// Must be called before the write, while a new file is still absent. A file that already exists
// gets no mark, so saving over it doesn't put it up for deletion.
void MarkUnrecorded(const std::string& path) {
  SaveFiles::Get().WhenAbsent(path, [&preferences = Devices::Get().preferences, path] {
    preferences.SetString(std::string(kUnrecordedPath), path);
    preferences.Flush();
  });
}

void ClearStoredRecord() {
  SaveFiles::Get().Wait();  // A pending save would store its record again.
  Preferences& preferences = Devices::Get().preferences;
  StoreRecord(preferences, "", "", "");
  preferences.Flush();
}

std::string StoredPath() {
  SaveFiles& files = SaveFiles::Get();
  // A pending save may be about to replace the record, so its path is read only after the wait.
  files.Wait();
  return files.Relocate(Devices::Get().preferences.GetString(CheckPoint::LAST_CHECK_POINT_PATH));
}

/// The last save never reached the disk, so continuing must go back to the stored record.
bool LastSaveWasLost() {
  SaveFiles& files = SaveFiles::Get();
  // A failed write that leaves an older file at the same path doesn't count as lost, because there
  // is still something to load.
  return files.WriteFailed(CheckPoint::LastCheckPointPath) &&
         !files.Exists(CheckPoint::LastCheckPointPath);
}

void SetAllActive(const std::vector<Handle<Object>>& objects, bool active) {
  for (Object* object : objects) {
    if (object) object->SetActive(active);
  }
}

}  // namespace

LODESTONE_REGISTER(CheckPoint);

void CheckPoint::Describe(Type<CheckPoint>& type) {
  type.Field("SafeToRestartGameHere", &CheckPoint::SafeToRestartGameHere);
  type.Field("activeOnLoad", &CheckPoint::activeOnLoad);
  type.Field("deactivateOnLoad", &CheckPoint::deactivateOnLoad);
  type.Field("checkPointObjects", &CheckPoint::checkPointObjects);
  type.Field("checkPointHierarchyObjects", &CheckPoint::checkPointHierarchyObjects);
  type.Method("Save", &CheckPoint::Save);
  type.Method("LoadAndRestoreState", &CheckPoint::LoadAndRestoreState);
  type.Method("WarpPlayer", &CheckPoint::WarpPlayer);
  type.Method("LoadGameObject", &CheckPoint::LoadGameObject);
  type.Method("Delete", &CheckPoint::Delete);
  type.Method("AckSave", &CheckPoint::AckSave);
  type.Method("HaveCheckPoint", &HaveCheckPoint);
  type.Method("InitCheckPointInfo", &InitCheckPointInfo);
  type.Method("RestoreLastCPInfo", &RestoreLastCPInfo);
  type.Method("SaveLastCPInfo", &SaveLastCPInfo);
  type.Method("SetLastCP", &SetLastCP);
  type.Method("DeleteGame", &DeleteGame);
  type.Method("RestartFromLastCheckPoint", &RestartFromLastCheckPoint);
}

std::string CheckPoint::GetPath(std::string_view name, std::string_view wadName,
                                bool restartableCP) {
  // The name "Gate" in the scene "wadA" gives "wadA.Gate". Checkpoints that share a scene, a name
  // and the restartable flag therefore share a file.
  return SaveFiles::Get().PathFor(fmt::format("{}.{}", wadName, name), restartableCP);
}

bool CheckPoint::HaveCheckPoint() {
  return SaveFiles::Get().Exists(LastSaveWasLost() ? StoredPath() : LastCheckPointPath);
}

void CheckPoint::InitCheckPointInfo() {
  LastCheckPointPath.clear();
  LastCheckPointWad.clear();
  LastCheckPointName.clear();
}

void CheckPoint::RestoreLastCPInfo() {
  const Preferences& preferences = Devices::Get().preferences;
  // Comes before the other two reads because StoredPath waits for pending saves, which could
  // otherwise change the record between them.
  LastCheckPointPath = StoredPath();
  LastCheckPointWad = preferences.GetString(LAST_CHECK_POINT_WAD);
  LastCheckPointName = preferences.GetString(LAST_CHECK_POINT_NAME);

  SaveFiles& files = SaveFiles::Get();
  const std::string unrecorded = files.Relocate(preferences.GetString(kUnrecordedPath));
  // A mark that names the recorded file is left alone, as that file is the one to continue from.
  if (unrecorded != LastCheckPointPath) files.Delete(unrecorded);
}

void CheckPoint::SaveLastCPInfo() {
  if (LastCheckPointPath.empty()) return ClearStoredRecord();
  // The record is stored only after the file, so it doesn't lead to a save that failed. The values
  // are copied because the static fields may name another checkpoint by then.
  SaveFiles::Get().WhenWritten(
      LastCheckPointPath, [&preferences = Devices::Get().preferences, path = LastCheckPointPath,
                           wad = LastCheckPointWad, name = LastCheckPointName] {
        StoreRecord(preferences, path, wad, name);
      });
}

void CheckPoint::SetLastCP(std::string path, std::string wad, std::string name) {
  // The pointer may belong to another path than the one now set, so a caller with a live
  // checkpoint must assign it afterwards, as Save does.
  LastCheckPoint = nullptr;
  LastCheckPointPath = std::move(path);
  LastCheckPointWad = std::move(wad);
  LastCheckPointName = std::move(name);
}

void CheckPoint::DeleteGame() {
  // The record goes first: a crash half way must not leave a game to continue with files missing.
  ClearStoredRecord();
  SaveFiles::Get().DeleteAll();
  InitCheckPointInfo();
}

void CheckPoint::RestartFromLastCheckPoint() {
  // A live checkpoint still holds its archive in memory and can restore from that, even when its
  // file was lost.
  if (!LastCheckPoint && LastSaveWasLost()) RestoreLastCPInfo();
  // Later saves would otherwise bring back progress made after the checkpoint when their scenes
  // load again.
  SaveFiles::Get().DeleteNewerThan(LastCheckPointPath, kSameMoment);

  const std::string wad = LastCheckPointWad.substr(0, Wad::kNameLength);
  WadLoader* loader = WadLoader::Instance;
  if (wad.empty() || !loader) return;
  if (!loader->IsLoaded(wad)) {
    WarpingPlayerToCP = true;
    loader->LoadScene(wad, LoadMode::kSingle, /*loadEntsFirst=*/true);
  } else if (LastCheckPoint) {
    LastCheckPoint->LoadAndRestoreState(true);
  }
}

std::shared_ptr<const Archive> CheckPoint::LoadFile(const std::string& path) {
  return SaveFiles::Get().Read(path);
}

void CheckPoint::Start() {
  path = GetPath(object().name(), object().scene().name(), SafeToRestartGameHere);
  object().SetLayer(kIgnoreRaycastLayer);
  const GameController* game = GameController::Instance;
  if (!game || !game->LocalOptions.ClearCheckPointData) StartRoutine(RestoreAtStart());
  initialized = true;
}

Routine CheckPoint::RestoreAtStart() {
  // While this is set, unforced saves are refused, so a player already standing here can't replace
  // the saved state with the scene's initial one.
  loading = true;
  co_await EndOfFrame();
  // Any checkpoint with a file restores its objects, but only the one that the last-checkpoint
  // path names becomes current and may move the player.
  if (LoadAndRestoreState(false) && path == LastCheckPointPath) {
    LastCheckPoint = this;
    // The exchange uses up the request, so a later scene load doesn't warp the player again.
    if (std::exchange(WarpingPlayerToCP, false)) WarpPlayer();
  }
  loading = false;
}

void CheckPoint::OnTriggerEnter(Collider& other) {
  if (!PlayerController::IsPlayer(other)) return;
  enteredEarly = !initialized || loading;
  Save(false);
}

// A player who spawns inside may enter before the start-up restore is over, depending on how long
// the scene's first frame is.
void CheckPoint::OnTriggerStay(Collider& other) {
  // Repeats the entry while start-up lasts. The first repeat after it clears enteredEarly and lets
  // Save decide.
  if (enteredEarly) OnTriggerEnter(other);
}

void CheckPoint::Save(bool forceSave) {
  // Data from an earlier save or a restore blocks further unforced saves, so walking through again
  // doesn't overwrite the checkpoint. Delete lifts this block.
  if (!forceSave && (!initialized || loading || checkPointData)) return;
  const std::string& sceneName = object().scene().name();
  const PlayerController* player = PlayerController::Instance;
  // The wad name is cut from the front of the scene name, so a shorter scene name can't be saved.
  if (sceneName.size() < Wad::kNameLength || !player) return;
  // A forced save can come before Start, which normally sets the path.
  if (!initialized) path = GetPath(object().name(), sceneName, SafeToRestartGameHere);

  auto archive = std::make_shared<Archive>(object().name(), /*storing=*/true);
  archive->SaveGameObject(*player->PlayerRigTransform, false);
  archive->SaveGameObject(player->object(), false);
  for (const Object* listed : checkPointObjects) {
    if (listed) archive->SaveGameObject(*listed, false);
  }
  for (const Object* listed : checkPointHierarchyObjects) {
    if (listed) archive->SaveGameObject(*listed, true);
  }
  // Each save builds a new archive and replaces the pointer, so a writer or a restore that still
  // holds the old one isn't disturbed.
  checkPointData = std::move(archive);
  if (SafeToRestartGameHere) MarkUnrecorded(path);
  SaveFiles::Get().Write(path, checkPointData);

  SetLastCP(path, sceneName.substr(0, Wad::kNameLength),
            fmt::format("{}.{}", Wad::LevelName(sceneName), object().name()));
  // Follows SetLastCP, which clears this pointer.
  LastCheckPoint = this;
  // Other checkpoints stay out of the preferences and serve only restarts within this session.
  if (SafeToRestartGameHere) SaveLastCPInfo();
}

bool CheckPoint::LoadAndRestoreState(bool warpPlayer) {
  // The file is read only when memory holds nothing; a failed read returns false before anything
  // in the scene is touched.
  if (!checkPointData) checkPointData = LoadFile(path);
  if (!checkPointData) return false;
  if (warpPlayer) WarpPlayer();
  for (Object* listed : checkPointObjects) LoadGameObject(listed, false);
  for (Object* listed : checkPointHierarchyObjects) LoadGameObject(listed, true);
  SetAllActive(deactivateOnLoad, false);
  // Activation comes last, so an object on both lists ends up active.
  SetAllActive(activeOnLoad, true);
  return true;
}

void CheckPoint::WarpPlayer() {
  PlayerController* player = PlayerController::Instance;
  if (!player) return;
  // A route that led the artifact away forbade calling it back, and may not get to allow it again
  // once the player is back here after a death or a restart: here it can always be called back.
  PlayerInput::EnableRecall(true);
  LoadGameObject(player->PlayerRigTransform, false);
  LoadGameObject(&player->object(), false);
  player->SignalWarped();
}

void CheckPoint::LoadGameObject(Object* target, bool recurse) {
  // A copy, because a restored state machine may answer by saving here again.
  const std::shared_ptr<const Archive> archive = checkPointData;
  const GameObjectData* record = target && archive ? archive->GetCheckPointData(*target) : nullptr;
  // An object without a record in the archive keeps its current state.
  if (record) archive->LoadGameObject(*target, *record, recurse);
}

void CheckPoint::Delete() {
  // The record is cleared before its file is deleted, so it isn't left naming a missing file.
  if (!path.empty() && path == StoredPath()) ClearStoredRecord();
  SaveFiles::Get().Delete(path);
  checkPointData = nullptr;
}

Routine CheckPoint::AckSave(Handle<Object> target) {
  if (!target) co_return;
  const Vec3 rest = target->localPosition();
  for (int step = 0; step < kBobSteps && target; ++step) {
    // Offsets are taken from the rest position, so the steps alternate between 0.3 above and 0.3
    // below it without drifting. Twenty steps of 0.05 seconds last about one second.
    target->SetLocalPosition(rest + kUp * (step % 2 == 0 ? kBobHeight : -kBobHeight));
    co_await Seconds(kBobStepTime);
  }
  if (target) target->SetLocalPosition(rest);
}

}  // namespace lodestone
