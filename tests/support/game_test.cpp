/*
 * Brings the game to a playable state in three steps: boot the persistent objects and the rig, put
 * the level in the build list, then run frames until the player can act. The level is assembled as
 * YAML text, with the floor appended as one more item of the caller's list.
 */
#include "support/game_test.h"

#include "engine/physics/character_capsule.h"
#include "game/framework/game_controller.h"

namespace lodestone {
namespace {

// The placeholders take the spawn point's x, y and z, then the yaw.
constexpr const char* kBootScene = R"(
objects:
  - template: templates/framework/persistent.yaml
  - template: templates/player/rig.yaml
    position: [{}, {}, {}]
    rotation: [0, {}, 0]
)";

// The box is 1 high and centred at -0.5, which puts its top at 0.
constexpr const char* kFloor =
    "- {name: Floor, position: [0, -0.5, 0], scale: [200, 1, 200], components: [BoxCollider, "
    "{MeshRenderer: {mesh: cube, material: materials/stone.yaml}}]}";

/// The spaces before the first item of a YAML list.
std::string IndentationOf(const std::string& list) {
  // Blank lines are passed over: in "\n    - name: Block" the first line ends at once and the
  // second yields four spaces.
  for (size_t line = 0; line < list.size();) {
    const size_t text = list.find_first_not_of(' ', line);
    if (text == std::string::npos) break;
    if (list[text] == '-') return list.substr(line, text - line);
    // Without a further newline this becomes one more than the size, which ends the loop.
    line = std::min(list.find('\n', text), list.size()) + 1;
  }
  return {};
}

}  // namespace

void GameTest::StartLevel(const std::string& objects, const LevelOptions& options) {
  BootGame(options);
  AddLevel(objects, options);
  if (!Scenes::Get().LoadNow(options.name)) throw std::runtime_error("the level did not load");
  WaitUntilReady();
}

void GameTest::BootGame(const LevelOptions& options) {
  const Vec3 spawn = options.spawn;
  LoadScene(fmt::format(kBootScene, spawn.x, spawn.y, spawn.z, options.yaw), "TestBoot",
            LoadMode::kSingle);
}

void GameTest::AddLevel(const std::string& objects, const LevelOptions& options) {
  std::string scene = "objects:\n" + objects + "\n";
  // Items of one YAML list must line up, so the floor takes the indentation of the caller's
  // objects.
  if (options.floor) scene += IndentationOf(objects) + kFloor + "\n";
  AddScene(options.name, scene);
}

void GameTest::WaitUntilReady() {
  const auto standing = [] {
    return GameController::Instance->IsFadedIn() && player().Controller->grounded() &&
           player().CurState() == PlayerController::State::kOnGround;
  };
  if (!RunUntil(standing, 20)) throw std::runtime_error("the player never came to stand");
  // Standing is not enough: the throw cooldown has to run out too, with one frame to spare.
  Run(GameController::Instance->ThrowCoolDown + frameTime);
}

}  // namespace lodestone
