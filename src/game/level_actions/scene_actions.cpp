// Level-script actions that load and unload scenes.

#include "engine/content/scenes.h"
#include "engine/fsm/action.h"
#include "engine/fsm/state_machine.h"
#include "game/framework/wad_loader.h"
#include "game/player/player_controller.h"

namespace lodestone {
namespace {

/// A background load reports when its scene is there. Any other reports as soon as it is asked for.
class LoadLevel final : public Action {
 public:
  static void Describe(Type<LoadLevel>& type) {
    type.Field("levelName", &LoadLevel::levelName);
    type.Field("additive", &LoadLevel::additive);
    type.Field("async", &LoadLevel::async);
    type.Field("loadedEvent", &LoadLevel::loadedEvent);
    type.Field("keepOwnerOnLoad", &LoadLevel::keepOwnerOnLoad);
    type.Field("failedEvent", &LoadLevel::failedEvent);
  }

  Param<std::string> levelName = std::string();
  bool additive = false;
  bool async = false;
  ActionEvent loadedEvent;
  Param<bool> keepOwnerOnLoad = false;
  ActionEvent failedEvent;

 private:
  void OnEnter() override {
    const std::string name = levelName.Get();
    const bool streamed = additive || async;
    // Only an additive or background load needs the streamer. A plain single load goes to
    // `Scenes`, and so works without one.
    if (!Scenes::Get().CanLoad(name) || (streamed && !WadLoader::Instance)) {
      return Report(failedEvent);
    }
    // Comes after the checks, so a refused load leaves the owner as it was, and before the load,
    // so the owner is already persistent when scenes change.
    if (keepOwnerOnLoad.Get()) owner().MakePersistent();

    const LoadMode mode = additive ? LoadMode::kAdditive : LoadMode::kSingle;
    if (async) {
      // Nothing is reported yet. The handle is kept, and `OnUpdate` watches it.
      wad = WadLoader::Instance->LoadSceneAsync(name, mode);
      return;
    }
    if (streamed) {
      WadLoader::Instance->LoadScene(name, mode, false);
    } else {
      Scenes::Get().Load(name, mode);
    }
    machine().WriteLog("LOAD COMPLETE");
    Report(loadedEvent);
  }

  void OnUpdate() override {
    // An empty handle counts as loaded. This test comes first, so the state is looked at only for
    // a scene that is not there yet: `kNone` then means failure, and any other state means waiting
    // on.
    if (!wad || wad->IsLoaded()) {
      Report(loadedEvent);
    } else if (wad->WadState == Wad::State::kNone) {
      Report(failedEvent);
    }
  }

  // Both outcomes leave through here, so exactly one event is sent before the action finishes.
  void Report(const ActionEvent& outcome) {
    Send(outcome);
    Finish();
  }

  std::shared_ptr<Wad> wad;
};
LODESTONE_REGISTER(LoadLevel);

/// Tries in every frame until the scene has gone.
class UnloadScene final : public Action {
 public:
  static void Describe(Type<UnloadScene>& type) {
    type.Field("name", &UnloadScene::name);
    type.Field("isUnloaded", &UnloadScene::isUnloaded);
  }

  Param<std::string> name;
  Output<bool> isUnloaded;

 private:
  void OnEnter() override {
    // Cleared first, so a value left from an earlier run is not taken for success while this one
    // waits.
    isUnloaded.Set(false);
    OnUpdate();
  }
  void OnUpdate() override {
    if (!WadLoader::Instance || !WadLoader::Instance->UnloadScene(name.Get())) return;
    // Unloading can destroy the machine that runs this action, so its outputs must not be written,
    // nor the action finished, after that.
    if (machine().destroyed()) return;  // It was in that scene.
    isUnloaded.Set(true);
    Finish();
  }
};
LODESTONE_REGISTER(UnloadScene);

class QV_LoadMainMenu final : public Action {
  void OnEnter() override {
    if (PlayerController* player = PlayerController::Instance) {
      // The flag is set and the player told before the load is asked for, so the player is
      // prepared when the scene changes.
      player->WarpOnLoad = true;
      player->OnWadLoadStart();
    }
    if (WadLoader::Instance) WadLoader::Instance->LoadScene("MainMenu", LoadMode::kSingle, false);
    Finish();
  }
};
LODESTONE_REGISTER(QV_LoadMainMenu);

}  // namespace
}  // namespace lodestone
