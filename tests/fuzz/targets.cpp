/*
 * Feeds arbitrary bytes to the loaders of checkpoints, preferences and scenes inside a running
 * headless game. FuzzTarget::Named() builds one target; its RunningGame base starts the engine and
 * loads the base scene, then Seeds() supplies valid inputs and Feed() is called over and over on
 * the same game. The targets work through global services such as Content, Scenes and
 * PlayerController::Instance. Since the game is not restarted between inputs, the checkpoint and
 * scene targets tidy up at the end of Feed().
 */
#include "fuzz/targets.h"

#include "engine/content/content.h"
#include "engine/content/scenes.h"
#include "game/framework/check_point.h"
#include "game/framework/saves/archive.h"
#include "game/player/player_controller.h"
#include "support/headless_engine.h"

namespace lodestone {
namespace {

constexpr float kFrameTime = 0.03f;

// Something of every kind that a checkpoint saves.
constexpr std::string_view kSavedTemplates[] = {
    "artifact/well",          "artifact/battery", "artifact/scan_target",
    "artifact/hidden_object", "statues/statue",   "creatures/bird",
    "creatures/buffalo",      "world/gate",       "world/gate_with_track",
    "world/chained_rider",    "world/path_rider", "world/boat"};

// Doubled braces come out as single ones. Objects stand 20 apart along x, so place 3 is at x = 60,
// and the twelve saved templates end at 220, well within the floor's 450 on either side.
std::string Placing(std::string_view name, int place) {
  return fmt::format("  - {{template: templates/{}.yaml, position: [{}, 0, 30]}}\n", name,
                     20 * place);
}

/// The persistent tree and the rig, standing on a floor, with the log silenced.
class RunningGame : public FuzzTarget {
 protected:
  // The pack is opened before the first Load() because the base scene refers to templates by path.
  // The floor's top lies at -0.5 + 0.5 = 0.
  RunningGame() {
    Log::SetSink([](Log::Level, std::string_view) {});
    game.OpenPack();
    Load("Base", R"(objects:
      - template: templates/framework/persistent.yaml
      - template: templates/player/rig.yaml
      - {name: Floor, position: [0, -0.5, 0], scale: [900, 1, 900], components: [BoxCollider]})");
  }
  ~RunningGame() override { Log::SetSink({}); }

  // Registers the text as a scene file and loads it next to what is already there. Additive
  // loading matters: the player and the floor of Base must stay for the scenes that follow.
  static bool Load(const std::string& name, std::string_view yaml) {
    Content::Get().AddFile("scenes/" + name + ".yaml", std::string(yaml));
    Scenes::Get().AddToBuildList(name);
    return Scenes::Get().LoadNow(name, LoadMode::kAdditive);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) game.engine.Frame(kFrameTime);
  }

  // As a member of the base class, the engine exists before any state of a derived target and
  // outlives it.
  HeadlessEngine game;
};

class CheckpointTarget final : public RunningGame {
 public:
  CheckpointTarget() {
    std::string yaml = "objects:\n";
    int place = 0;
    for (const std::string_view name : kSavedTemplates) yaml += Placing(name, place++);
    if (!Load("Saved", yaml)) throw std::runtime_error("the level to restore did not load");
    // 100 frames of 0.03 s let the level run for 3 s before its state is recorded.
    Step(100);
    for (const Object* root : Scenes::Get().Find("Saved")->roots())
      sound_.SaveGameObject(*root, true);
    // The rig and the player belong to Base, so the loop over the roots of Saved does not reach
    // them.
    sound_.SaveGameObject(*PlayerController::Instance->PlayerRigTransform, false);
    sound_.SaveGameObject(PlayerController::Instance->object(), false);
  }

  /// One for each saved object that has components with state, so that mutations count.
  std::vector<std::string> Seeds() override {
    std::vector<std::string> seeds;
    for (const GameObjectData& record : sound_.gameObjectData) {
      if (record.componentData.empty() && !record.name.starts_with("Player")) continue;
      // An archive with a single record keeps the seed small, and a mutation is likely to hit the
      // state of that object.
      Archive one("Seed", true);
      one.gameObjectData.push_back(record);
      seeds.push_back(EncodeArchive(one));
    }
    return seeds;
  }

  // Applies the input to the live level, runs three frames on the result, then loads the sound
  // records over the objects it touched, so that the next input meets much the same level. Bytes
  // that do not decode are rejected before anything changes.
  bool Feed(std::string_view bytes) override {
    const std::optional<Archive> archive = DecodeArchive(bytes);
    if (!archive) return false;
    const std::vector<Handle<Object>> restored = Restore(*archive);
    Step(3);
    for (Object* object : restored) {
      // The handle is null if the object was destroyed by the restore or in the frames since.
      const GameObjectData* record = object ? sound_.GetCheckPointData(*object) : nullptr;
      if (record) sound_.LoadGameObject(*object, *record, true);
    }
    return true;
  }

 private:
  // Lists the parent before its children. Handles are kept because restoring one object may
  // destroy another that is still in the list.
  static void Collect(Object& object, std::vector<Handle<Object>>& all) {
    all.emplace_back(object);
    for (Object* child : object.children()) Collect(*child, all);
  }

  static std::vector<Handle<Object>> Restore(const Archive& archive) {
    PlayerController& player = *PlayerController::Instance;
    std::vector<Handle<Object>> objects{player.PlayerRigTransform, player.object()};
    for (Object* root : Scenes::Get().Find("Saved")->roots()) Collect(*root, objects);
    // The predicate does the restoring as well as the filtering: it runs once for each object,
    // loads the record if the archive has one, and drops the object otherwise. What remains is
    // exactly the list that Feed() must put back.
    std::erase_if(objects, [&](Object* object) {
      const GameObjectData* record = object ? archive.GetCheckPointData(*object) : nullptr;
      if (record) archive.LoadGameObject(*object, *record, false);
      return !record;
    });
    return objects;
  }

  // Filled by the constructor; afterwards it is the source of the seeds and the state to return
  // to.
  Archive sound_{"Sound", true};
};

class PreferencesTarget final : public RunningGame {
 public:
  std::vector<std::string> Seeds() override {
    return {R"({"HelmetOn": 2, "ReticleOn": 0, "UniqueInstall": 1, "WAD_ACT1_000": "WAD_ACT1_000",
                "LastCheckPointPath": "/data/WAD_ACT1_050.Start.RCP",
                "LastCheckPointWad": "WAD_ACT1_050", "LastCheckPointName": "ACT1_050.Start"})"};
  }

  bool Feed(std::string_view bytes) override {
    const std::optional<FilePreferences::Entries> entries = FilePreferences::Parse(bytes);
    if (!entries) return false;
    // The stored path is the one value that the game does more with than compare.
    const auto path = entries->find(CheckPoint::LAST_CHECK_POINT_PATH);
    // The input did parse, so it counts as accepted even with no path to try, or one that is not a
    // string.
    if (path == entries->end() || !std::holds_alternative<std::string>(path->second)) return true;
    game.preferences.SetString(path->first, std::get<std::string>(path->second));
    CheckPoint::RestoreLastCPInfo();
    const std::filesystem::path restored = CheckPoint::LastCheckPointPath;
    // The rule under test: a restored path is either empty or names a file directly in the game's
    // data directory. Aborting makes the fuzzer report the input as a crash.
    if (!restored.empty() && restored.parent_path() != game.data.path()) std::abort();
    CheckPoint::LoadFile(restored);
    return true;
  }
};

class SceneTarget final : public RunningGame {
 public:
  std::vector<std::string> Seeds() override {
    std::vector<std::string> seeds;
    for (const std::string& path : Content::Get().List("templates")) {
      seeds.push_back(Content::Get().ReadFile(path));
    }
    return seeds;
  }

  /// The input is tried as a scene, and as a template that a scene places.
  bool Feed(std::string_view bytes) override {
    // Stored first, because the second attempt below places this template.
    Content::Get().AddFile("templates/fuzzed.yaml", std::string(bytes));
    const bool loaded =
        Load("Fuzzed", bytes) || Load("Fuzzed", "objects: [template: templates/fuzzed.yaml]");
    Step(loaded ? 2 : 1);
    // Runs whether or not the load succeeded, which frees the name for the next input.
    Scenes::Get().Unload("Fuzzed");
    return loaded;
  }
};

}  // namespace

// Creating a target starts a whole game, so the name is compared first and an unknown one costs
// nothing.
std::unique_ptr<FuzzTarget> FuzzTarget::Named(std::string_view name) {
  if (name == "checkpoint") return std::make_unique<CheckpointTarget>();
  if (name == "preferences") return std::make_unique<PreferencesTarget>();
  if (name == "scene") return std::make_unique<SceneTarget>();
  return nullptr;
}

}  // namespace lodestone
