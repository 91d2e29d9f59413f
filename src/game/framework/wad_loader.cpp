/*
 * Streams scenes through a state machine that advances once per frame. Requests join a queue; an
 * idle frame takes the front one and either starts a background load or first waits behind a black
 * fade. The scene-loaded signal clears the load in progress, which leads to the cool-down and back
 * to idle. Records are shared by the registry, the queue and the load in progress, so whoever
 * holds one sees its state change. Once the queue has stayed empty long enough, the screen may
 * fade back in.
 */
#include "game/framework/wad_loader.h"

#include "engine/core/strings.h"
#include "engine/device/devices.h"
#include "engine/render/environment.h"
#include "game/artifact/throwable.h"
#include "game/framework/check_point.h"
#include "game/framework/component_with_late_awake.h"
#include "game/framework/game_controller.h"
#include "game/menus/main_menu.h"
#include "game/player/player_controller.h"

namespace lodestone {
namespace {

constexpr std::string_view SND = "SND";
constexpr std::string_view ENTS = "_ENTS";
constexpr std::string_view VIS = "_VIS";
constexpr std::string_view kWadPrefix = "WAD_";
/// How long the queue must stay empty before a load counts as over: a new scene asks for its
/// companions in its first frames.
constexpr float kSettleTime = 0.25f;

/// The scene whose probes light `name`. An "_ENTS" scene is known by its "E" alone.
std::string ProbeSceneName(std::string_view name) {
  // Keeps the subtraction below from wrapping.
  if (name.size() < ENTS.size()) return std::string(name);
  const size_t suffix = name.size() - ENTS.size();
  // In "WAD_ACT1_050_ENTS" the suffix starts at 12 and the character at 13 is the E, which gives
  // "WAD_ACT1_050_VIS". In "WAD_ACT1_050" the character tested is the underscore at 8, so the name
  // comes back unchanged.
  if (!EqualIgnoringCase(name.substr(suffix + 1, 1), "E")) return std::string(name);
  return std::string(name.substr(0, suffix)).append(VIS);
}

// Must run before the scene is unloaded or replaced, since it passes the scene itself. A record
// without a scene is skipped.
void ReclaimArtifactFrom(const Wad& wad) {
  if (Throwable::Instance && wad.SceneHandle) Throwable::Instance->OnWadUnLoad(*wad.SceneHandle);
}

/// Lets the rig go on where it is, when no new scene is coming to place it.
void ReleaseRig() {
  CheckPoint::WarpingPlayerToCP = false;
  PlayerController* player = PlayerController::Instance;
  if (!player) return;
  player->WarpOnLoad = false;
  if (MainMenu::Instance) {
    player->SetMainMenuMode(MainMenu::Instance->PlayerAttachLocation);
  } else {
    player->SignalWarped();
  }
}

}  // namespace

std::string_view Wad::LevelName(std::string_view sceneName) {
  if (sceneName.size() < kNameLength) return sceneName;
  // Takes 12 - 4 = 8 characters from index 4, so a WAD and its companions share one entry among
  // the active levels.
  return sceneName.substr(kWadPrefix.size(), kNameLength - kWadPrefix.size());
}

// IsLoaded goes by this handle and not by WadState, so a record made for a scene that is found
// here counts as loaded while its state is still kNone.
Wad::Wad(std::string_view name) : Name(name), SceneHandle(Scenes::Get().Find(name)) {}

void Wad::SceneLoaded(Scene& scene) {
  WadState = State::kLoaded;
  SceneHandle = scene;
}

void Wad::LoadQueued(lodestone::LoadMode mode, bool async) {
  LoadMode = mode;
  LoadAsync = async;
  WadState = State::kLoadQueued;
}

LODESTONE_REGISTER(WadLoader);

void WadLoader::Describe(Type<WadLoader>& type) {
  type.Field("LoadCoolDown", &WadLoader::LoadCoolDown);
  type.Field("LoadIndicator", &WadLoader::LoadIndicator);
  type.Method("Faded", &WadLoader::Faded);
  type.Method("IsIdle", &WadLoader::IsIdle);
  type.Method("LoadScene", &WadLoader::LoadScene);
  type.Method("LoadSceneAsync", &WadLoader::LoadSceneAsync);
  type.Method("UnloadScene", &WadLoader::UnloadScene);
  type.Method("IsLoaded", &WadLoader::IsLoaded);
  type.Method("TriggerFade", &WadLoader::TriggerFade);
  type.Method("GetActiveWadNames", &WadLoader::GetActiveWadNames);
  type.Method("GetActiveLevelNames", &WadLoader::GetActiveLevelNames);
  type.Method("GetLoadingWads", &WadLoader::GetLoadingWads);
}

void WadLoader::Awake() {
  // A second loader leaves before it connects, so that it does not handle the scene signals as
  // well.
  if (Instance) return Destroy(this);
  Instance = this;
  Scenes& scenes = Scenes::Get();
  scenes.sceneLoaded.Connect(*this,
                             [this](Scene& scene, LoadMode mode) { OnSceneLoaded(scene, mode); });
  scenes.sceneUnloaded.Connect(*this, [this](Scene& scene) { OnSceneUnloaded(scene); });
  // A scene that becomes active after a single load has emptied the registry is registered again
  // here.
  scenes.activeSceneChanged.Connect(
      *this, [this](Scene*, Scene& scene) { GetWad(scene.name())->SceneLoaded(scene); });
}

// idleTime restarts whenever a load is served and stays at zero through loading and cool-down, so
// the pause is measured from the end of the last load.
bool WadLoader::IsIdle() const { return curState == State::kIdle && idleTime > kSettleTime; }

void WadLoader::LoadScene(std::string_view name, LoadMode mode, bool loadEntsFirst) {
  const std::shared_ptr<Wad> wad = GetWad(name);
  // While this is not empty, ServeQueue holds back background loads of other names. For
  // "WAD_ACT1_050" it is "WAD_ACT1_050_ENTS".
  wadToLoadFirst = loadEntsFirst ? std::string(name).append(ENTS) : "";
  if (!wad->IsLoaded()) Enqueue(wad, mode, /*async=*/false);
}

std::shared_ptr<Wad> WadLoader::LoadSceneAsync(std::string_view name, LoadMode mode) {
  if (name.ends_with(SND)) return nullptr;
  std::shared_ptr<Wad> wad = GetWad(name);
  Enqueue(wad, mode, /*async=*/true);
  return wad;
}

void WadLoader::Enqueue(const std::shared_ptr<Wad>& wad, LoadMode mode, bool async) {
  // A record is queued once. Asking again keeps its place and replaces its mode and async flag, so
  // the latest request decides how it loads.
  if (std::ranges::count(loadQueue, wad) == 0) loadQueue.push_back(wad);
  wad->LoadQueued(mode, async);
}

bool WadLoader::UnloadScene(std::string_view name) {
  if (name.ends_with(SND)) return true;
  const std::shared_ptr<Wad> wad = GetWad(name);
  wad->SceneUnloading();
  ReclaimArtifactFrom(*wad);
  return Scenes::Get().Unload(wad->Name);
}

// Goes through GetWad, so merely asking about a new name registers it.
bool WadLoader::IsLoaded(std::string_view name) { return GetWad(name)->IsLoaded(); }

void WadLoader::SetActiveProbes(const Scene& scene) {
  const std::shared_ptr<Wad> wad = GetWad(ProbeSceneName(scene.name()));
  if (!wad->IsLoaded()) return;
  // Kept so that OnSceneLoaded can put these probes back after another scene arrives.
  ActiveProbes = wad->probes;
  Environment::SetCurrent(ActiveProbes);
}

void WadLoader::ScheduleAwake(ComponentWithLateAwake& component) {
  awakeOnLoad.push_back(component);
}

std::shared_ptr<Wad> WadLoader::TryGetWad(std::string_view name) const {
  const auto entry = activeWads.find(name);
  return entry == activeWads.end() ? nullptr : entry->second;
}

std::shared_ptr<Wad> WadLoader::GetWad(std::string_view name) {
  if (std::shared_ptr<Wad> known = TryGetWad(name)) return known;

  // A single load empties the registry, but a request that outlasts it must keep its record.
  std::shared_ptr<Wad> wad = FindPending(name);
  if (!wad) wad = std::make_shared<Wad>(name);
  activeWads.emplace(name, wad);
  activeLevels.emplace(Wad::LevelName(name));
  // Companions write the same key as their WAD: "WAD_ACT1_050_VIS" is cut to "WAD_ACT1_050".
  // Shorter names, such as a menu's, leave no marker.
  if (name.size() >= Wad::kNameLength) {
    const std::string marker(name.substr(0, Wad::kNameLength));
    Devices::Get().preferences.SetString(marker, marker);
  }
  return wad;
}

std::shared_ptr<Wad> WadLoader::FindPending(std::string_view name) const {
  // The two single slots are null when nothing is pending there, hence the null test.
  const auto named = [name](const std::shared_ptr<Wad>& wad) { return wad && wad->Name == name; };
  if (named(LoadingWad)) return LoadingWad;
  if (named(wadToLoadAfterFade)) return wadToLoadAfterFade;
  const auto queued = std::ranges::find_if(loadQueue, named);
  return queued == loadQueue.end() ? nullptr : *queued;
}

std::string WadLoader::GetActiveWadNames() const {
  std::string names;
  for (const auto& [name, wad] : activeWads) names += name + ' ';
  return names;
}

std::string WadLoader::GetActiveLevelNames() const {
  std::string names;
  for (const std::string& name : activeLevels) names += name + ' ';
  return names;
}

std::string WadLoader::GetLoadingWads() const { return LoadingWad ? LoadingWad->Name : ""; }

void WadLoader::Update() {
  switch (curState) {
    case State::kIdle:
      UpdateIdle();
      break;
    case State::kWaitFade:
      LoadBehindFade();
      break;
    case State::kLoading:
      UpdateLoading();
      break;
    case State::kLoadCoolDown:
      idleTime = 0;
      // OnSceneLoaded sets this wait. An abandoned load finds it already run down, so the
      // cool-down ends as soon as time advances.
      loadWait -= Time::delta();
      if (loadWait < 0) curState = State::kIdle;
      break;
  }
}

// Takes at most one request per frame and considers the fade-in only with an empty queue. A frame
// that begins a blocking load or postpones a request wakes no component.
void WadLoader::UpdateIdle() {
  idleTime += Time::delta();
  if (loadQueue.empty()) {
    FadeInWhenReady();
  } else if (!ServeQueue()) {
    return;
  }
  WakeOne();
}

bool WadLoader::ServeQueue() {
  std::shared_ptr<Wad> wad = std::move(loadQueue.front());
  loadQueue.pop_front();
  // The scene arrived by another way since it was queued; the request is dropped without
  // restarting idleTime.
  if (wad->IsLoaded()) return true;

  idleTime = 0;
  if (!wad->LoadAsync) {
    BeginBlockingLoad(std::move(wad));
    return false;
  }
  // Goes to the back until the awaited companion is in front. With "A" and then "A_ENTS" queued,
  // "A" moves behind, and "A_ENTS" starts in the next frame.
  if (!wadToLoadFirst.empty() && !EqualIgnoringCase(wadToLoadFirst, wad->Name)) {
    loadQueue.push_back(std::move(wad));
    return false;
  }
  wadToLoadFirst.clear();
  StartLoad(std::move(wad));
  return true;
}

void WadLoader::BeginBlockingLoad(std::shared_ptr<Wad> wad) {
  GameController& game = *GameController::Instance;
  faded = true;
  if (LoadIndicator) LoadIndicator->SetActive(true);
  if (!game.IsFaded()) game.FadeOut(fade::FadeColors::kBlack);
  wadToLoadAfterFade = std::move(wad);
  curState = State::kWaitFade;
}

void WadLoader::LoadBehindFade() {
  GameController& game = *GameController::Instance;
  if (!game.IsFaded()) {
    // A respawn can fade back in before the black frame is seen here; the wait would never end.
    if (game.CurrentState() != GameController::GameState::kFadeOut) {
      game.FadeOut(fade::FadeColors::kBlack);
    }
    return;
  }
  if (PlayerController::Instance) PlayerController::Instance->OnWadLoadStart();
  // These scenes are still present here, but the load may replace them.
  for (const auto& [name, wad] : activeWads) ReclaimArtifactFrom(*wad);
  StartLoad(std::exchange(wadToLoadAfterFade, nullptr));
}

void WadLoader::StartLoad(std::shared_ptr<Wad> wad) {
  loadProgress = Scenes::Get().LoadInBackground(wad->Name, wad->LoadMode);
  // A refused load is abandoned before LoadingWad is set, so UpdateLoading does not see it.
  if (!loadProgress) return AbandonLoad(*wad);
  wad->SceneLoading();
  LoadingWad = std::move(wad);
  curState = State::kLoading;
}

void WadLoader::UpdateLoading() {
  idleTime = 0;
  // OnSceneLoaded clears LoadingWad when the scene arrives; null therefore means success.
  if (!LoadingWad) {
    curState = State::kLoadCoolDown;
  } else if (loadProgress->status == SceneLoad::Status::kFailed) {
    AbandonLoad(*std::exchange(LoadingWad, nullptr));
  }
}

/// The engine has reported why the scene cannot be loaded.
void WadLoader::AbandonLoad(Wad& wad) {
  wad.WadState = Wad::State::kNone;
  curState = State::kLoadCoolDown;
  const PlayerController* player = PlayerController::Instance;
  const bool rigWaits = player && player->CurState() == PlayerController::State::kWaitForWarp;
  // A failed background load leaves the screen alone, unless the rig is waiting for a warp that
  // may now never come. A failed blocking load always goes on to force the fade-in.
  if (wad.LoadAsync && !rigWaits) return;

  wadToLoadFirst.clear();
  triggerFade = true;
  ReleaseRig();
}

void WadLoader::FadeInWhenReady() {
  const PlayerController* player = PlayerController::Instance;
  if (!faded || !IsIdle() || !player) return;
  // Every placement would have come by now. One that never came, as after an additive load,
  // leaves the player where he stood rather than in the dark.
  if (player->CurState() == PlayerController::State::kWaitForWarp) ReleaseRig();
  // triggerFade overrides the player's own readiness, after TriggerFade or an abandoned load.
  if (!(triggerFade || player->IsReadyForFadeIn())) return;
  faded = false;
  triggerFade = false;
  if (LoadIndicator) LoadIndicator->SetActive(false);
  GameController::Instance->FadeIn(fade::FadeColors::kBlack);
}

void WadLoader::WakeOne() {
  if (awakeOnLoad.empty()) return;
  ComponentWithLateAwake* component = awakeOnLoad.front();
  // Removed before it runs, so that an awake that schedules more components does not disturb this
  // entry. An entry whose handle is null still uses up its frame.
  awakeOnLoad.pop_front();
  if (component) component->Guarded([component] { component->DoLateAwake(); });
}

void WadLoader::OnSceneLoaded(Scene& scene, LoadMode mode) {
  const std::shared_ptr<Wad> wad = GetWad(scene.name());
  wad->SceneLoaded(scene);
  // Whatever environment is current now is taken as the new scene's own, so it must be stored
  // before the active probes are put back.
  wad->probes = Environment::current();
  if (ActiveProbes) Environment::SetCurrent(ActiveProbes);
  // Compares records, not names. This works after the registry was emptied because GetWad finds
  // the pending record again.
  if (wad == LoadingWad) {
    loadWait = LoadCoolDown;
    LoadingWad = nullptr;
  }
  if (mode == LoadMode::kSingle) {
    // The new scene's record goes too; records live on where the queue or a caller still holds
    // them.
    activeWads.clear();
    activeLevels.clear();
  }
}

void WadLoader::OnSceneUnloaded(Scene& scene) {
  if (activeWads.erase(scene.name()) > 0)
    activeLevels.erase(std::string(Wad::LevelName(scene.name())));
}

}  // namespace lodestone
