/*
 * Builds pages of the developer menu and carries out their actions. A page method hangs a new
 * directory under the one the menu shows and fills it with entries, many of which keep a getter or
 * a callback that runs after the method has returned. For that reason the lambdas capture by value
 * and reach the `GameController` anew through `Game()`. `Awake` must have set `playerController`
 * before the Player and Debug pages are built, since they copy it.
 */
#include "game/player/debug/player_debug.h"

#include "engine/audio/audio_source.h"
#include "engine/render/graphics.h"
#include "game/artifact/throwable.h"
#include "game/artifact/wells/gravity_well.h"
#include "game/framework/check_point.h"
#include "game/framework/game_controller.h"
#include "game/framework/wad_loader.h"
#include "game/menus/option_entries.h"
#include "game/menus/vfs_directory.h"
#include "game/menus/vfs_menu.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

/// By `PlatformDevices`.
constexpr const char* kDeviceNames[] = {"kDaydream",  "kGearVR",     "kOculusGo",
                                        "kViveFocus", "kNumDevices", "kInvalid"};

GameController& Game() { return *GameController::Instance; }

VFSDirectory& AddPage(VFSDirectory& parent, std::string name) {
  return parent.Add<VFSDirectory>(std::move(name), &parent, *VFSMenu::Instance, true,
                                  VFSDirectory::kBracketedName);
}

VFSDirectory& AddTopPage(std::string name) {
  // The page goes wherever the menu stands at the moment of the call, so a menu with no current
  // directory is refused with an exception.
  if (!VFSMenu::Instance->Current) throw MissingReference();
  return AddPage(*VFSMenu::Instance->Current, std::move(name));
}

template <class Getter>
void Watch(VFSDirectory& page, std::string label, Getter get) {
  using T = std::invoke_result_t<Getter>;
  page.Add<VFSWatch<T>>(std::move(label), Ref<T>(std::move(get)));
}

// Both halves of the `Ref` look the field up on the current `GameController`, so a read through it
// gives the field's present value.
void AddSwitch(VFSDirectory& page, std::string label, bool GameController::*field) {
  page.Add<VFSBool>(std::move(label), Ref<bool>([field] { return Game().*field; },
                                                [field](bool on) { Game().*field = on; }));
}

void Toggle(bool& setting, VFSEntry& entry) {
  setting = !setting;
  // An entry of another kind still flips the setting; there is just no value to update.
  if (auto* onOff = dynamic_cast<VFSBool*>(&entry)) onOff->Value = setting;
}

}  // namespace

LODESTONE_REGISTER(PlayerDebug);

void PlayerDebug::Describe(Type<PlayerDebug>& type) {
  type.Field("DebugFly", &PlayerDebug::DebugFly);
  type.Field("FPSHUD", &PlayerDebug::FPSHUD);
  type.Field("DebugMenu", &PlayerDebug::DebugMenu);
  type.Method("AddSystemDir", &PlayerDebug::AddSystemDir);
  type.Method("AddPlayerDir", &PlayerDebug::AddPlayerDir);
  type.Method("AddAudioDir", &PlayerDebug::AddAudioDir);
  type.Method("AddDebugDir", &PlayerDebug::AddDebugDir);
  type.Method("AddCheckPointDir", &PlayerDebug::AddCheckPointDir);
  type.Method("AddWadDir", &PlayerDebug::AddWadDir);
}

std::string PlayerDebug::nameWrapper::name() const {
  return src_ && src_->clip() ? src_->clip()->name() : "None";
}

void PlayerDebug::Awake() {
  // The first component to wake keeps `Instance`; a later one still finds its own player.
  if (!Instance) Instance = this;
  playerController = GetComponent<PlayerController>();
}

void PlayerDebug::AddSystemDir() {
  VFSDirectory& page = AddTopPage("System");
  Watch(page, "Render Scale", [] { return Graphics::Get().settings.renderScale; });
  Watch(page, "Viewport Scale", [] { return Graphics::Get().settings.viewportScale; });
  Watch(page, "Render Resolution Width", [] { return Graphics::Get().eyeTextureSize().x; });
  Watch(page, "Render Resolution height", [] { return Graphics::Get().eyeTextureSize().y; });
  // A frame time of 0.0139 s shows 72, and a frame time of zero shows 0 instead of dividing by it.
  Watch(page, "FPS", [] { return std::round(DivideOr(1, Time::delta(), 0)); });
  AddSwitch(page, "Target FPS 60", &GameController::TargetFrameRate60);
  AddSwitch(page, "VSync Enabled", &GameController::VSyncEnabled);
  // Composed once, so unlike the watches above it keeps the configuration from the time the page
  // was built.
  page.Add<VFSText>(std::string("Current Platform Config = ") +
                    kDeviceNames[static_cast<size_t>(Game().CurrentPlatformConfig())]);
}

void PlayerDebug::AddPlayerDir() {
  VFSDirectory& page = AddTopPage("Player");
  const Handle<PlayerDebug> self = this;
  page.Add<VFSEntry>("Restart Last CP", RestartFromCheckPoint);
  Watch(page, "Last CP", [] { return CheckPoint::LastCheckPointName; });
  // `DebugFly` gives only the starting state here; after that `Toggle` writes each change into the
  // entry.
  page.Add<VFSBool>(
      "Debug Fly", [self](VFSEntry& entry) { self->ToggleDebugFly(entry); }, DebugFly);
  AddHelmetChoice(page, "Helmet Mode");
  page.Add<VFSBool>(
      "Reticle", [player = playerController](VFSEntry& entry) { player->ToggleReticle(&entry); },
      Game().LocalOptions.ReticleEnabled);
}

void PlayerDebug::AddAudioDir() {
  VFSDirectory& page = AddTopPage("Audio");
  // The search starts at the parent of the `GameController`'s object, so it takes in that object's
  // siblings as well.
  const Handle<Object> tree = Game().object().parent();
  const std::vector<AudioSource*> found = tree->GetComponentsInChildren<AudioSource>();
  sources.assign(found.begin(), found.end());
  for (size_t i = 0; i < sources.size(); ++i) {
    // Each lambda keeps its own handle, so refilling `sources` on a later call does not redirect
    // older entries.
    const Handle<AudioSource> source = sources[i];
    const std::string label = fmt::format("Source{}", i);
    // A source gets two entries with the same label: the name of its clip, and a page with its
    // settings.
    Watch(page, label, [source] { return nameWrapper{source}.name(); });
    VFSDirectory& details = AddPage(page, label);
    Watch(details, "volume", [source] { return source->volume; });
    Watch(details, "priority", [source] { return source->priority; });
    Watch(details, "reverbzonemix", [source] { return source->reverbZoneMix; });
  }
}

void PlayerDebug::AddDebugDir() {
  VFSDirectory& page = AddTopPage("Debug");
  // Checked inside the getter, since there may be no instance at the time the entry is read.
  Watch(page, "Artifact", [] { return Throwable::Instance ? Throwable::Instance->StateInfo : ""; });
  Watch(page, "Throw Target",
        [] { return Game().ThrowTarget ? Game().ThrowTarget->object().name() : "None"; });
  Watch(page, "Active Obj", [] { return PlayerInput::ActiveObject().Name(); });
  Watch(page, "Gaze Obj", [] { return PlayerInput::GazeObject().Name(); });
  Watch(page, "Check Point", [] { return CheckPoint::LastCheckPointName; });
  Watch(page, "Trigger Vol", [player = playerController] { return player->TriggerVolume; });
  Watch(page, "Pad X", PlayerInput::LeftXAxis);
  Watch(page, "Pad Y", PlayerInput::LeftYAxis);
}

void PlayerDebug::AddWadDir() {
  // One row for each act, starting with act 1. The rows differ: act 2 has a 650 and no 900, and
  // act 5 ends at 400.
  const std::vector<int> wadsOfActs[] = {{0, 100, 200, 300, 400, 500, 600, 700, 800, 900},
                                         {0, 100, 200, 300, 400, 500, 600, 650, 700, 800},
                                         {0, 100, 200, 300, 400, 500, 600, 700, 800},
                                         {0, 100, 200, 300, 400, 500, 600, 700, 800},
                                         {0, 100, 200, 300, 400}};
  VFSDirectory& page = AddTopPage("Wads");
  const Handle<PlayerDebug> self = this;
  for (size_t act = 1; act <= std::size(wadsOfActs); ++act) {
    VFSDirectory& actPage = AddPage(page, fmt::format("Act {}", act));
    for (const int wad : wadsOfActs[act - 1]) {
      // The label doubles as the scene's name, which `LoadLevelWad` reads back from the entry, so
      // its format must match the scenes: act 1 with 0 gives WAD_ACT1_000.
      actPage.Add<VFSEntry>(fmt::format("WAD_ACT{}_{:03}", act, wad),
                            [self](VFSEntry& entry) { self->LoadLevelWad(entry); });
    }
  }
}

void PlayerDebug::ToggleDebugFly(VFSEntry& entry) { Toggle(DebugFly, entry); }

// Only the option changes here; the `FPSHUD` object is not touched.
void PlayerDebug::ToggleDebugHUD(VFSEntry& entry) {
  Toggle(Game().LocalOptions.FPSDisplayEnabled, entry);
}

void PlayerDebug::ToggleDebugMenu(VFSEntry& entry) {
  Toggle(Game().LocalOptions.DebugMenuEnabled, entry);
}

void PlayerDebug::ToggleAutoHideVFS(VFSEntry& entry) {
  Toggle(Game().LocalOptions.AutoHideVFS, entry);
}

void PlayerDebug::ToggleFastMove(VFSEntry& entry) { Toggle(Game().LocalOptions.FastMove, entry); }

int PlayerDebug::GetNextLanguage() {
  // The remainder takes the last language, `kLanguageCount` - 1, back to 0.
  return (static_cast<int>(Game().LocalOptions.LocalLanguage) + 1) %
         static_cast<int>(GameController::kLanguageCount);
}

void PlayerDebug::NextLanguage(VFSEntry& entry) {
  GameController::Language& language = Game().LocalOptions.LocalLanguage;
  // Stored before `SetLanguage`, which is not told the language as an argument.
  language = static_cast<GameController::Language>(GetNextLanguage());
  Game().SetLanguage();
  if (auto* choice = dynamic_cast<VFSEnum*>(&entry)) choice->Value = static_cast<int>(language);
}

void PlayerDebug::LoadLevelWad(VFSEntry& entry) {
  // Both are set before the load is requested, so the player is already waiting when it begins.
  playerController->WarpOnLoad = true;
  playerController->SetState(PlayerController::State::kWaitForWarp);
  WadLoader::Instance->LoadScene(entry.Text(), LoadMode::kSingle, false);
}

void PlayerDebug::RestartFromCheckPoint(VFSEntry& /*entry*/) {
  CheckPoint::RestartFromLastCheckPoint();
}

void PlayerDebug::DeleteAllCheckPoints(VFSEntry& /*entry*/) { CheckPoint::DeleteGame(); }

}  // namespace lodestone
