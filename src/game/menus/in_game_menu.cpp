/*
 * Builds the pages of the in-game menu once, in `Init`, and then hides the menu by deactivating
 * its object. Enabling refreshes the option rows and redraws the current page; disabling turns
 * back to the root, so the next opening starts there unless `ControllerError` has chosen its own
 * page in between. The page pointers are null until `AddMenuItems` has run, and the methods that
 * can be called earlier test for that.
 */
#include "game/menus/in_game_menu.h"

#include "engine/device/devices.h"
#include "game/framework/check_point.h"
#include "game/framework/game_controller.h"
#include "game/framework/wad_loader.h"
#include "game/menus/option_entries.h"
#include "game/menus/vfs_directory.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"

namespace lodestone {

LODESTONE_REGISTER(InGameMenu);

void InGameMenu::Describe(Type<InGameMenu>& type) {
  DescribeBase(type);
  type.Method("ControllerError", &InGameMenu::ControllerError);
  type.Method("SetMainMenu", &InGameMenu::SetMainMenu);
  type.Method("MenuExit", &InGameMenu::MenuExit);
  type.Method("QuitGame", &InGameMenu::QuitGame);
  type.Method("LoadScene", &InGameMenu::LoadScene);
  type.Method("RestartFromCheckPoint", &InGameMenu::RestartFromCheckPoint);
}

InGameMenu::InGameMenu() = default;
// Defined here, where vfs_directory.h is included, because destroying `controllerDir` needs the
// complete VFSDirectory type.
InGameMenu::~InGameMenu() = default;

void InGameMenu::Init(bool /*addNavEntry*/) {
  if (Object* player = Object::FindWithTag("Player")) {
    playerController = player->GetComponent<PlayerController>();
  }
  // The first menu to get here keeps the place. A second one builds no pages, so its entry
  // pointers stay null.
  if (Instance) {
    // Disabled at once, so that it never becomes the active menu.
    SetEnabled(false);
    Destroy(this);
    return;
  }
  Instance = this;
  VFSDisplay::Init(false);
  AddMenuItems();
  // Comes last, since deactivating the object leads to `OnDisable`, which turns to the root page
  // made above.
  object().SetActive(false);
}

void InGameMenu::AddMenuItems() {
  mainMenuDir = Root();
  // Has no parent and is not added to the root, so no row leads to it; `ControllerError` is the
  // way in. This menu owns it, while the other pages and rows are owned by the directory they were
  // added to.
  controllerDir =
      std::make_unique<VFSDirectory>("Controller", nullptr, *this, false, VFSDirectory::kPlainName);
  controllerErrorMsg =
      &controllerDir->Add<VFSText>(std::string("~GUI/GM_PLEASE_CONNECT_") +
                                   (GameController::IsOculusGo() ? "OCULUSGO" : "GEARVR"));

  AddOptionsMenu(*mainMenuDir);
  // Takes up a row of its own, as a gap between the options and the exit.
  mainMenuDir->Add<VFSText>("");
  mainMenuDir->Add<VFSEntry>("~GUI/GM_EXIT", [this](VFSEntry&) { MenuExit(); });
  MakeQuitGameDir(*mainMenuDir);
  SetMainMenu();
}

void InGameMenu::AddOptionsMenu(VFSDirectory& optionsDir) {
  std::tie(helmetEntry, reticleEntry) = AddPlayerOptions(optionsDir);
}

void InGameMenu::MakeQuitGameDir(VFSDirectory& parent) {
  parent.Add<VFSEntry>("~GUI/MM_QUIT_GAME", [this](VFSEntry&) { QuitGame(); });
}

void InGameMenu::ControllerError() {
  if (controllerDir) controllerDir->Execute();
}

void InGameMenu::SetMainMenu() {
  if (mainMenuDir) mainMenuDir->Execute();
}

void InGameMenu::MenuExit() { PlayerInput::ClearActive(); }

void InGameMenu::QuitGame() { Devices::Get().system.ShowQuitConfirmation(); }

void InGameMenu::LoadScene(std::string_view name) {
  // Set before the load is asked for, so that the flag is already up whenever the scene arrives.
  playerController->WarpOnLoad = true;
  WadLoader::Instance->LoadScene(name, LoadMode::kSingle, false);
  playerController->ResetReticle();
}

void InGameMenu::RestartFromCheckPoint() { CheckPoint::RestartFromLastCheckPoint(); }

void InGameMenu::OnEnable() {
  VFSDisplay::OnEnable();
  // Null while the rows do not exist yet, as when the object is enabled before `Init` has built
  // them.
  if (!reticleEntry) return;
  // The main menu may have changed the options since these entries were made.
  const GameController::localOptions& options = GameController::Instance->LocalOptions;
  helmetEntry->Value = options.HelmetMode;
  reticleEntry->Value = options.ReticleEnabled;
  // Redraws the page, as the new values are not on the rows until their text is updated.
  Current->Execute();
}

void InGameMenu::OnDisable() {
  VFSDisplay::OnDisable();
  SetMainMenu();
}

}  // namespace lodestone
