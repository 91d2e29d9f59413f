#include "game/framework/start_in_scene.h"

#include "game/framework/game_controller.h"
#include "game/framework/wad_loader.h"
#include "game/player/player_controller.h"

namespace lodestone {
namespace {

class SceneShortcut final : public Service {
 public:
  std::string destination;

 private:
  // Between the first scene's `Awake` and its `Start`.
  void BeginFrame() override {
    const bool booted =
        GameController::Instance && WadLoader::Instance && PlayerController::Instance;
    if (destination.empty() || !booted) return;
    const std::string name = std::exchange(destination, {});
    if (WadLoader::Instance->IsLoaded(name)) return;

    // Left running, the menu would start its music, or a new game.
    const std::span<Object* const> roots = Scenes::Get().active().roots();
    for (Object* root : std::vector(roots.begin(), roots.end())) root->SetActive(false);
    GameController::Instance->PopToFaded();
    PlayerController::Instance->WarpOnLoad = true;
    WadLoader::Instance->LoadScene(name, LoadMode::kSingle, /*loadEntsFirst=*/false);
  }
};

}  // namespace

void StartInScene(std::string name) { GetService<SceneShortcut>().destination = std::move(name); }

}  // namespace lodestone
