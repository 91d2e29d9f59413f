#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace lodestone {

class AudioSource;
class PlayerController;
class VFSDirectory;
class VFSEntry;

/// Pages of readouts and test actions for the developer menu. A shipped game builds none of them.
class PlayerDebug final : public Component {
 public:
  struct nameWrapper {
    /// Of the source's clip, or "None".
    std::string name() const;
    Handle<AudioSource> src_;
  };

  static void Describe(Type<PlayerDebug>& type);

  // Each adds a page to the one that `VFSMenu::Instance` shows.
  void AddSystemDir();
  void AddPlayerDir();
  void AddAudioDir();
  void AddDebugDir();
  void AddCheckPointDir() {}
  void AddWadDir();

  // Each writes the new value into the on/off or choice entry that runs it.
  void ToggleDebugFly(VFSEntry& entry);
  static void ToggleDebugHUD(VFSEntry& entry);
  static void ToggleDebugMenu(VFSEntry& entry);
  static void ToggleAutoHideVFS(VFSEntry& entry);
  static void ToggleFastMove(VFSEntry& entry);
  static void NextLanguage(VFSEntry& entry);
  static int GetNextLanguage();

  /// The entry's text names the scene.
  void LoadLevelWad(VFSEntry& entry);
  static void RestartFromCheckPoint(VFSEntry& entry);
  static void DeleteAllCheckPoints(VFSEntry& entry);

  static inline Handle<PlayerDebug> Instance;

  bool DebugFly = false;
  Handle<Object> FPSHUD;
  Handle<Object> DebugMenu;

 private:
  void Awake() override;

  Handle<PlayerController> playerController;
  std::vector<Handle<AudioSource>> sources;
};

}  // namespace lodestone
