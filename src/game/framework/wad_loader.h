#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/content/scenes.h"
#include "engine/core/component.h"

namespace lodestone {

class ComponentWithLateAwake;
class Environment;

/// The streamer's record of one scene.
struct Wad {
  enum class State { kNone, kLoadQueued, kLoading, kLoaded, kUnloading };

  /// The length of a WAD's name ("WAD_ACT1_050"). Its companions' names start with it.
  static constexpr size_t kNameLength = 12;
  /// "ACT1_050" for that WAD and its companions; a shorter name whole.
  static std::string_view LevelName(std::string_view sceneName);

  explicit Wad(std::string_view name);
  void SceneLoaded(Scene& scene);
  void LoadQueued(lodestone::LoadMode mode, bool async);
  void SceneLoading() { WadState = State::kLoading; }
  void SceneUnloading() { WadState = State::kUnloading; }
  bool IsLoaded() const { return SceneHandle != nullptr; }

  std::string Name;
  State WadState = State::kNone;
  Handle<Scene> SceneHandle;
  lodestone::LoadMode LoadMode = lodestone::LoadMode::kSingle;
  bool LoadAsync = false;
  Handle<Environment> probes;
};

/// Loads and unloads the game's scenes, one request at a time, and wakes deferred components while
/// it is idle. A blocking load happens behind a fade; a background load during play.
class WadLoader final : public Component {
 public:
  enum class State { kIdle, kLoading, kLoadCoolDown, kWaitFade };

  static inline Handle<WadLoader> Instance;
  static void Describe(Type<WadLoader>& type);

  /// From the moment a blocking load is taken from the queue until the fade-in is requested.
  bool Faded() const { return faded; }
  bool IsIdle() const;

  /// Queues a blocking load. With `loadEntsFirst`, background loads wait until the scene's "_ENTS"
  /// companion has been asked for and started.
  void LoadScene(std::string_view name, LoadMode mode, bool loadEntsFirst);
  /// Queues a background load. Null for a sound scene ("...SND"), which is never streamed. The
  /// record of a load that fails goes back to `kNone`.
  std::shared_ptr<Wad> LoadSceneAsync(std::string_view name, LoadMode mode);
  /// Unloads at once.
  bool UnloadScene(std::string_view name);
  bool IsLoaded(std::string_view name);
  /// Fades in after the next blocking load without waiting for the player.
  void TriggerFade() { triggerFade = true; }
  /// Lights the world with the probes of `scene`, or of the "_VIS" sibling of an "_ENTS" scene.
  void SetActiveProbes(const Scene& scene);
  void ScheduleAwake(ComponentWithLateAwake& component);

  /// Registers the name if it is new, which unlocks the act that it starts.
  std::shared_ptr<Wad> GetWad(std::string_view name);
  std::shared_ptr<Wad> TryGetWad(std::string_view name) const;

  // For debug displays.
  std::string GetActiveWadNames() const;
  std::string GetActiveLevelNames() const;
  std::string GetLoadingWads() const;

  float LoadCoolDown = 0.25f;
  Handle<Environment> ActiveProbes;
  /// Shown while a blocking load holds the screen faded.
  Handle<Object> LoadIndicator;

 private:
  void Awake() override;
  void Update() override;

  std::shared_ptr<Wad> FindPending(std::string_view name) const;
  void UpdateLoading();
  void Enqueue(const std::shared_ptr<Wad>& wad, LoadMode mode, bool async);
  void UpdateIdle();
  /// False when the frame's work is done.
  bool ServeQueue();
  void BeginBlockingLoad(std::shared_ptr<Wad> wad);
  void LoadBehindFade();
  void StartLoad(std::shared_ptr<Wad> wad);
  void AbandonLoad(Wad& wad);
  void FadeInWhenReady();
  void WakeOne();
  void OnSceneLoaded(Scene& scene, LoadMode mode);
  void OnSceneUnloaded(Scene& scene);

  std::map<std::string, std::shared_ptr<Wad>, std::less<>> activeWads;
  std::set<std::string, std::less<>> activeLevels;
  std::deque<std::shared_ptr<Wad>> loadQueue;
  std::deque<Handle<ComponentWithLateAwake>> awakeOnLoad;
  State curState = State::kIdle;
  float loadWait = 0;
  float idleTime = 0;
  bool faded = false;
  bool triggerFade = false;
  std::string wadToLoadFirst;
  std::shared_ptr<Wad> wadToLoadAfterFade;
  std::shared_ptr<Wad> LoadingWad;
  std::shared_ptr<const SceneLoad> loadProgress;
};

}  // namespace lodestone
