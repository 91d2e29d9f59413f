#pragma once

#include <memory>
#include <string_view>

#include "game/menus/vfs_display.h"

namespace lodestone {

class PlayerController;
class VFSBool;
class VFSEnum;
class VFSText;

/// The menu on the player's rig, and the page that asks for a lost controller. It starts hidden:
/// the rig and the controller poll activate its object.
class InGameMenu final : public VFSDisplay {
 public:
  static void Describe(Type<InGameMenu>& type);
  InGameMenu();
  ~InGameMenu() override;

  void Init(bool addNavEntry) override;
  /// The rows keep their colours.
  void ResetDisplay() override {}

  /// Turns to the connect-controller page.
  void ControllerError();
  /// Turns to the root.
  void SetMainMenu();

  void MenuExit();
  void QuitGame();
  void LoadScene(std::string_view name);
  void RestartFromCheckPoint();

  static inline Handle<InGameMenu> Instance;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void AddMenuItems();
  void AddOptionsMenu(VFSDirectory& optionsDir);
  void MakeQuitGameDir(VFSDirectory& parent);

  Handle<PlayerController> playerController;
  std::unique_ptr<VFSDirectory> controllerDir;
  VFSDirectory* mainMenuDir = nullptr;
  VFSText* controllerErrorMsg = nullptr;
  VFSEnum* helmetEntry = nullptr;
  VFSBool* reticleEntry = nullptr;
};

}  // namespace lodestone
