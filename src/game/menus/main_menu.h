#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/menus/vfs_display.h"

namespace lodestone {

class PlayerController;
class StateMachine;

/// Starts act 1 by itself on a first play, and otherwise offers the start and options menus.
class MainMenu final : public VFSDisplay {
 public:
  /// Whether the expansion file is where the store puts it.
  class CHECK_OBB {
   public:
    static bool RunningOnAndroid();
    static void populateOBBData();
    static std::optional<std::filesystem::path> GetExpansionFilePath();
    static std::filesystem::path GetMainOBBPath(
        const std::optional<std::filesystem::path>& expansionFilePath);
    static bool CheckOBBFileInstall();

    static inline std::string obb_package;
    static inline int obb_version = 0;  ///< 0 until read.
  };

  static void Describe(Type<MainMenu>& type);

  void Init(bool addNavEntry) override;
  void InitMainMenu();
  /// True on a first play, until act 1 has been asked for.
  bool AutoStartAct1() const { return autoStartAct1; }
  bool buildHasObb() const { return true; }
  /// To the menu music's state machine, if there is one.
  void SendEvent(std::string_view name);

  void RestartFromCheckPoint();
  /// Deletes the saved game, and starts a new one in that scene.
  void LoadAct(std::string_view actname);
  void StartNewGame() { Act1(); }
  void Act1();
  void Act2() { LoadAct("WAD_ACT2_000"); }
  void Act3() { LoadAct("WAD_ACT3_000"); }
  void Act4() { LoadAct("WAD_ACT4_000"); }
  void Act5() { LoadAct("WAD_ACT5_000"); }
  void QuitGame();
  void TryOpenDataPrivacyURL();

  static inline Handle<MainMenu> Instance;

  Handle<Object> MenuAudioObj;
  std::string StopMenuAudioEvent = "StopAudio";
  Handle<Object> PlayerAttachLocation;
  /// Hears "firstTime" or "notFirstTime". Optional.
  Handle<StateMachine> GlobalVariableReset;
  bool TestFirstTimePlayed = false;

 private:
  using Action = void (MainMenu::*)();

  void Start() override;
  void Update() override;

  void AddStartMenu();
  void AddNewGameDir(VFSDirectory& parent, bool haveCheckpoint);
  void AddActsDir(VFSDirectory& parent);
  void AddActEntry(VFSDirectory& parent, const char* actText, Action loadActFunc,
                   bool haveCheckPoint);
  void AddOptionsMenu();
  void MakeQuitGameDir(VFSDirectory& parent);
  void OBBInstallErrorMessage();
  VFSDirectory& AddPage(VFSDirectory& parent, const char* text);
  void AddAction(VFSDirectory& parent, const char* text, Action action);
  /// With a `warning`, a page asks first.
  void AddGameStart(VFSDirectory& parent, const char* text, Action start, const char* warning);

  Handle<PlayerController> playerController;
  Handle<StateMachine> FSM;
  float initTimer = 0;
  bool initialized = false;
  bool autoStartAct1 = false;
};

}  // namespace lodestone
