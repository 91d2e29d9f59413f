/*
 * Decides at start-up between three courses: starting act 1 at once, showing the menu, or showing
 * an install error. `Init` claims the single instance and places the player, `Start` keeps the
 * screen faded and builds the pages, and `Update` waits a moment before it fades in or loads. The
 * pages form a tree under the root, whose rows call back into this class through member pointers.
 * Starting an act deletes the saved game, so the rows that do so lead to a warning page while a
 * checkpoint exists.
 */
#include "game/menus/main_menu.h"

#include "engine/device/devices.h"
#include "engine/fsm/state_machine.h"
#include "game/framework/check_point.h"
#include "game/framework/game_controller.h"
#include "game/framework/wad_loader.h"
#include "game/menus/option_entries.h"
#include "game/menus/vfs_directory.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

/// Seconds for which the screen stays black.
constexpr float kSettleTime = 0.33f;
constexpr const char* kBack = "~GUI/MM_BACK";

struct Act {
  const char* text;
  /// The streamer stores this preference when the act is first reached.
  const char* marker;
  void (MainMenu::*start)();
};
// Kept in playing order: `AddActsDir` stops at the first act not reached, and the first element
// alone decides whether the acts page exists.
constexpr Act kActs[] = {{"~GUI/MM_ACT1", "WAD_ACT1_000", &MainMenu::Act1},
                         {"~GUI/MM_ACT2", "WAD_ACT2_000", &MainMenu::Act2},
                         {"~GUI/MM_ACT3", "WAD_ACT3_000", &MainMenu::Act3},
                         {"~GUI/MM_ACT4", "WAD_ACT4_000", &MainMenu::Act4},
                         {"~GUI/MM_ACT5", "WAD_ACT5_000", &MainMenu::Act5}};

// An unset and an empty preference both mean not reached, provided the store gives an empty string
// for the former.
bool Reached(const Act& act) { return !Devices::Get().preferences.GetString(act.marker).empty(); }

bool IsFirstPlay() {
  std::error_code unreadable;
  // The error code overload gives false for a folder that cannot be read, where the other one
  // would throw.
  const bool forced = std::filesystem::is_directory(
      Devices::Get().storage.dataDirectory() / "ForceMainMenu", unreadable);
  // The act 1 marker matters because `LoadAct` deletes the saved game: a player with no checkpoint
  // who has once reached act 1 still gets the menu.
  return !forced && !CheckPoint::HaveCheckPoint() && !Reached(kActs[0]);
}

void ResetPose(Object& object, Vec3 position) {
  object.SetLocalPosition(position);
  object.SetLocalRotation(kIdentity);
}

}  // namespace

LODESTONE_REGISTER(MainMenu);

void MainMenu::Describe(Type<MainMenu>& type) {
  DescribeBase(type);
  type.Field("MenuAudioObj", &MainMenu::MenuAudioObj);
  type.Field("StopMenuAudioEvent", &MainMenu::StopMenuAudioEvent);
  type.Field("PlayerAttachLocation", &MainMenu::PlayerAttachLocation);
  type.Field("GlobalVariableReset", &MainMenu::GlobalVariableReset);
  type.Field("TestFirstTimePlayed", &MainMenu::TestFirstTimePlayed);
  type.Method("AutoStartAct1", &MainMenu::AutoStartAct1);
  type.Method("SendEvent", &MainMenu::SendEvent);
  type.Method("RestartFromCheckPoint", &MainMenu::RestartFromCheckPoint);
  type.Method("LoadAct", &MainMenu::LoadAct);
  type.Method("StartNewGame", &MainMenu::StartNewGame);
  type.Method("Act1", &MainMenu::Act1);
  type.Method("Act2", &MainMenu::Act2);
  type.Method("Act3", &MainMenu::Act3);
  type.Method("Act4", &MainMenu::Act4);
  type.Method("Act5", &MainMenu::Act5);
  type.Method("QuitGame", &MainMenu::QuitGame);
  type.Method("TryOpenDataPrivacyURL", &MainMenu::TryOpenDataPrivacyURL);
}

void MainMenu::Init(bool /*addNavEntry*/) {
  if (Instance) {
    // Disabled at once, so that it never becomes the active menu.
    SetEnabled(false);
    Destroy(this);
    return;
  }
  Instance = this;
  VFSDisplay::Init(false);
  // Drops a value set before this point; to have an effect the flag must be set between here and
  // `InitMainMenu`.
  TestFirstTimePlayed = false;
  playerController = PlayerController::Instance;
  // May find nothing, which `SendEvent` allows for.
  FSM = MenuAudioObj->GetComponent<StateMachine>();
  initTimer = 0;

  Object& player = playerController->object();
  ResetPose(player, kUp);
  // The parent is put back as well, as a leftover offset there would shift the player's local
  // position.
  if (player.parent()) ResetPose(*player.parent(), kZero);
}

void MainMenu::Start() {
  GameController::Instance->PopToFaded();
  InitMainMenu();
}

void MainMenu::InitMainMenu() {
  const bool installed = CHECK_OBB::CheckOBBFileInstall();
  // The test flag wins even over a failed install check, while a real first play needs the check
  // to pass.
  if ((installed && IsFirstPlay()) || TestFirstTimePlayed) {
    autoStartAct1 = true;
    if (GlobalVariableReset) GlobalVariableReset->SendEvent("firstTime");
    // No page is built or drawn on this path, since act 1 is loaded as soon as the wait is over.
    return;
  }
  if (installed) {
    // Goes before the options because rows are handed out in the order of adding, which puts the
    // start page on top.
    AddStartMenu();
    if (GlobalVariableReset) GlobalVariableReset->SendEvent("notFirstTime");
    AddOptionsMenu();
  } else {
    OBBInstallErrorMessage();
  }
  Current->Execute();
}

void MainMenu::Update() {
  VFSDisplay::Update();
  initTimer += Time::delta();
  // The timer must pass 0.33 s: at a steady 60 frames a second that is the twentieth frame, at 20
  // / 60 = 0.333.
  if (initTimer <= kSettleTime) return;

  // True on one frame only, the first one after the wait, because the exchange leaves
  // `initialized` set.
  const bool firstTurn = !std::exchange(initialized, true);
  if (autoStartAct1) {
    // Cleared before the call, so the load is asked for once.
    autoStartAct1 = false;
    Act1();
    // A first play goes straight to loading, without the fade-in and the main menu mode of the
    // branch below.
    if (firstTurn) return;
  } else if (firstTurn) {
    GameController::Instance->FadeIn(fade::FadeColors::kBlack);
    playerController->SetMainMenuMode(PlayerAttachLocation);
  }
  if (PlayerInput::BackButton()) QuitGame();
}

void MainMenu::SendEvent(std::string_view name) {
  if (FSM) FSM->SendEvent(name);
}

void MainMenu::RestartFromCheckPoint() {
  SendEvent(StopMenuAudioEvent);
  CheckPoint::RestartFromLastCheckPoint();
}

void MainMenu::LoadAct(std::string_view actname) {
  // From here on the old checkpoint is gone, even if the scene is still loading. Callers that can
  // be reached with a checkpoint have to ask the player first.
  CheckPoint::DeleteGame();
  SendEvent(StopMenuAudioEvent);
  playerController->WarpOnLoad = true;
  WadLoader::Instance->LoadScene(actname, LoadMode::kSingle, false);
}

void MainMenu::Act1() {
  WadLoader::Instance->TriggerFade();
  // Not the scene that act 1's marker names, unlike acts 2 to 5, so a marker cannot stand in for
  // the scene to load.
  LoadAct("WAD_ACT1_050");
}

void MainMenu::QuitGame() { Devices::Get().system.ShowQuitConfirmation(); }

void MainMenu::TryOpenDataPrivacyURL() { Devices::Get().system.ShowDataPrivacyPage(); }

void MainMenu::AddStartMenu() {
  VFSDirectory& start = AddPage(*Root(), "~GUI/MM_START");
  // Governs both the restart row and whether a new game needs confirming.
  const bool haveCheckpoint = CheckPoint::HaveCheckPoint();
  if (haveCheckpoint) AddAction(start, "~GUI/MM_RESTART_GAME", &MainMenu::RestartFromCheckPoint);
  AddNewGameDir(start, haveCheckpoint);
  if (Reached(kActs[0])) AddActsDir(start);
  start.AddNavBackEntry(*Root(), kBack);
}

void MainMenu::AddNewGameDir(VFSDirectory& parent, bool haveCheckpoint) {
  AddGameStart(parent, "~GUI/MM_NEW_GAME", &MainMenu::StartNewGame,
               haveCheckpoint ? "~GUI/MM_START_OVER" : nullptr);
}

void MainMenu::AddActsDir(VFSDirectory& parent) {
  VFSDirectory& acts = AddPage(parent, "~GUI/MM_ACTS");
  const bool haveCheckPoint = CheckPoint::HaveCheckPoint();
  for (const Act& act : kActs) {
    // With markers for acts 1, 2 and 4, the page lists acts 1 and 2.
    if (!Reached(act)) break;
    AddActEntry(acts, act.text, act.start, haveCheckPoint);
  }
  acts.AddNavBackEntry(parent, kBack);
}

void MainMenu::AddActEntry(VFSDirectory& parent, const char* actText, Action loadActFunc,
                           bool haveCheckPoint) {
  AddGameStart(parent, actText, loadActFunc, haveCheckPoint ? "~GUI/MM_RESTART_ACT" : nullptr);
}

void MainMenu::AddOptionsMenu() {
  VFSDirectory& options = AddPage(*Root(), "~GUI/MM_OPTIONS");
  AddPlayerOptions(options);
  AddAction(options, "~GUI/MM_GDPR", &MainMenu::TryOpenDataPrivacyURL);
  options.AddNavBackEntry(*Root(), kBack);
  options.Add<VFSText>("");
  MakeQuitGameDir(options);
}

void MainMenu::MakeQuitGameDir(VFSDirectory& parent) {
  AddAction(parent, "~GUI/MM_QUIT_GAME", &MainMenu::QuitGame);
}

// Not terms: the tables are in the file that is missing.
void MainMenu::OBBInstallErrorMessage() {
  for (const char* line : {"BAD INSTALL!", "", "CHECK STORAGE AND", "REINSTALL."}) {
    Root()->Add<VFSText>(line);
  }
}

VFSDirectory& MainMenu::AddPage(VFSDirectory& parent, const char* text) {
  // Passes false for the navigation rows, so each caller adds its own back row where it wants it.
  // The returned reference stays good as the parent grows, because entries are held by pointer.
  return parent.Add<VFSDirectory>(text, &parent, *this, false, VFSDirectory::kPlainName);
}

void MainMenu::AddAction(VFSDirectory& parent, const char* text, Action action) {
  parent.Add<VFSEntry>(text, [this, action](VFSEntry&) { (this->*action)(); });
}

void MainMenu::AddGameStart(VFSDirectory& parent, const char* text, Action start,
                            const char* warning) {
  // No warning means that there is no saved game to lose, and the row starts the act directly.
  if (!warning) {
    AddAction(parent, text, start);
    return;
  }
  VFSDirectory& confirmation = AddPage(parent, text);
  // The warning and two blank rows come first, so the delete row is the fourth and the back row
  // the fifth.
  for (const char* line : {warning, "", ""}) confirmation.Add<VFSText>(line);
  AddAction(confirmation, "~GUI/MM_DELETE_GAME", start);
  confirmation.AddNavBackEntry(parent, kBack);
}

}  // namespace lodestone
