// Whatever takes away the object that holds the artifact, the artifact comes back.

#include <fstream>
#include <sstream>

#include "engine/content/scenes.h"
#include "engine/core/world.h"
#include "engine/fsm/state_machine.h"
#include "game/framework/qv_load_scene.h"
#include "game/framework/wad_loader.h"
#include "support/artifact_test.h"
#include "support/paths.h"

namespace lodestone {
namespace {

using State = Throwable::State;

/// Something in front of the player that takes the artifact over, and the state it puts it in.
struct Holder {
  const char* name;
  const char* yaml;
  State shape;
  Vec3 aim;  // Where to throw, when not at the holder's centre.
};

const Holder kHolders[] = {
    {"LedgeSurface",
     "{template: templates/artifact/ledge_surface.yaml, position: [0, 2, 9]}",
     State::kLedge,
     {0, 1.2f, 8.85f}},
    {"BlockerSurface",
     "{template: templates/artifact/blocker_surface.yaml, position: [0, 1.5, 9]}",
     State::kBlocker,
     {0, 1.2f, 8.85f}},
    {"MorphWell",
     "{template: templates/artifact/well_morph.yaml, position: [0, 2, 8], with: {shape: kDagger}}",
     State::kDagger},
    {"MorphWell",
     "{template: templates/artifact/well_morph.yaml, position: [0, 2, 8], with: {shape: kLedge}}",
     State::kLedge},
    {"Well", "{template: templates/artifact/well.yaml, position: [0, 2, 8]}", State::kTrapped},
    // Carried as a level script has it carried; it is not thrown.
    {"Carrier", "{name: Carrier, position: [0, 1.5, 4]}", State::kExternalParent},
};

/// The ways in which the holder, or the level it is in, can go.
enum class Route {
  kDestroyed,
  kStreamerUnload,     // The scene-unloading action's way.
  kEngineUnload,       // Not through the streamer.
  kLoadLevel,          // `LoadLevel`'s synchronous single load.
  kLoadLevelAsync,     // `LoadLevel`'s background single load.
  kQVLoadScene,        // A faded load, with the level missing from the streamer's registry.
  kStreamerLoadScene,  // A faded load, with the level registered.
};

constexpr const char* kLevelScript = R"(
    - name: Script
      components:
        - StateMachine:
            on: {Plain: Plain, Background: Background}
            states:
              Ready:
              Plain: {do: [LoadLevel: {levelName: WAD_NEXT_000}]}
              Background: {do: [LoadLevel: {levelName: WAD_NEXT_000, async: true}]}
        - QVLoadScene: {SceneToLoad: WAD_NEXT_000}
)";

/// A level of floor only, that places the player where it was.
constexpr const char* kNextLevel = R"(objects:
  - {template: templates/player/rig.yaml}
  - {name: Floor, position: [0, -0.5, 0], scale: [200, 1, 200], components: [BoxCollider]}
)";

class HolderGoneTest : public ArtifactTest {
 protected:
  static void Take(Route route, const Holder& holder);
};

void HolderGoneTest::Take(Route route, const Holder& holder) {
  WadLoader& streamer = *WadLoader::Instance;
  if (route >= Route::kLoadLevel) PlayerController::Instance->WarpOnLoad = true;
  switch (route) {
    case Route::kDestroyed:
      return Destroy(&Find(holder.name));
    case Route::kStreamerUnload:
      ASSERT_TRUE(streamer.UnloadScene("WAD_TEST_000"));
      return;
    case Route::kEngineUnload:
      ASSERT_TRUE(Scenes::Get().Unload("WAD_TEST_000"));
      return;
    case Route::kLoadLevel:
      return Get<StateMachine>("Script").SendEvent("Plain");
    case Route::kLoadLevelAsync:
      return Get<StateMachine>("Script").SendEvent("Background");
    case Route::kQVLoadScene:
      // A level that was itself loaded alone, as every level is, is gone from the registry.
      ASSERT_FALSE(streamer.TryGetWad("WAD_TEST_000"));
      return Get<QVLoadScene>("Script").LoadScene();
    case Route::kStreamerLoadScene:
      ASSERT_TRUE(streamer.IsLoaded("WAD_TEST_000"));
      return streamer.LoadScene("WAD_NEXT_000", LoadMode::kSingle, false);
  }
}

TEST_F(HolderGoneTest, TheArtifactComesBackHoweverItsHolderGoes) {
  AddScene("WAD_NEXT_000", kNextLevel);
  AddScene("WAD_SIDE_000", std::string("objects:\n") +
                               "  - {name: Ground, position: [0, -0.5, 0], scale: [200, 1, 200], "
                               "components: [BoxCollider]}\n");
  for (const Route route :
       {Route::kDestroyed, Route::kStreamerUnload, Route::kEngineUnload, Route::kLoadLevel,
        Route::kLoadLevelAsync, Route::kQVLoadScene, Route::kStreamerLoadScene}) {
    for (const Holder& holder : kHolders) {
      SCOPED_TRACE(fmt::format("{} as {}, route {}", holder.name, static_cast<int>(holder.shape),
                               static_cast<int>(route)));
      Restart();
      StartLevel(fmt::format("    - {}\n{}", holder.yaml, kLevelScript));
      if (route == Route::kStreamerUnload || route == Route::kEngineUnload) {
        // Ground to stand on once the level has gone.
        WadLoader::Instance->LoadSceneAsync("WAD_SIDE_000", LoadMode::kAdditive);
        ASSERT_TRUE(RunUntil([] { return Scenes::Get().Find("WAD_SIDE_000"); }));
      }
      if (holder.shape == State::kExternalParent) {
        artifact().SetExternalParent(&Find(holder.name));
      } else {
        pilot.ThrowAt(holder.aim == kZero ? At(holder.name) : holder.aim);
      }
      ASSERT_TRUE(Becomes(holder.shape));

      Take(route, holder);
      if (HasFatalFailure()) return;
      ASSERT_TRUE(Becomes(State::kAttached, 5));
      if (route >= Route::kLoadLevel) {
        ASSERT_TRUE(RunUntil([] { return Scenes::Get().Find("WAD_NEXT_000"); }));
        WaitUntilReady();
      }
      for (const Handle<Object>& piece :
           {artifact().Ledge, artifact().Blocker, artifact().Dagger}) {
        ASSERT_TRUE(piece);
        EXPECT_TRUE(piece->IsWithin(artifact().object()));
      }
      EXPECT_TRUE(artifact().Sphere->IsWithin(*artifact().ArtifactAttach()));
      EXPECT_EQ(&artifact().object().scene(), &World::Get().persistentScene());

      pilot.ThrowAt({0, 1.5f, 6});
      ASSERT_TRUE(Becomes(State::kThrown));
      EXPECT_TRUE(pilot.Recall());
    }
  }
}

TEST_F(HolderGoneTest, ShapesThatAreGoneArePassedOver) {
  StartLevel(std::string("    - ") + kHolders[0].yaml);
  for (Object* piece : {artifact().Ledge.get(), artifact().Trails.get(), artifact().TKBeam.get()}) {
    Destroy(piece);
  }
  pilot.ThrowAt(kHolders[0].aim);
  ASSERT_TRUE(Becomes(State::kLedge));
  EXPECT_TRUE(pilot.Recall());
  pilot.ThrowAt({0, 1.5f, 6});
  ASSERT_TRUE(Becomes(State::kThrown));
  EXPECT_TRUE(pilot.Recall());
}

TEST_F(HolderGoneTest, AnArtifactMadeWithoutAShapeComesToHandAndTakesTheOthers) {
  std::stringstream original;
  original << std::ifstream(SourceDirectory() / "content/templates/artifact/artifact.yaml").rdbuf();
  for (const char* part :
       {"Ledge: Ledge", "Blocker: Blocker", "Sphere: Holder/Sphere", "VisTransform: Holder"}) {
    SCOPED_TRACE(part);
    std::string yaml = original.str();
    const size_t line = yaml.find(std::string("      ") + part + "\n");
    ASSERT_NE(line, std::string::npos);
    yaml.erase(line, yaml.find('\n', line) + 1 - line);
    AddFile("templates/artifact/artifact.yaml", yaml);
    Restart();
    StartLevel(fmt::format("    - {}\n    - {}\n", kHolders[0].yaml,
                           "{template: templates/artifact/blocker_surface.yaml, "
                           "position: [3, 1.5, 9]}"));
    ASSERT_EQ(state(), State::kAttached);
    for (const auto& [aim, shape] : {std::pair(kHolders[0].aim, State::kLedge),
                                     std::pair(Vec3(3, 1.2f, 8.85f), State::kBlocker)}) {
      pilot.ThrowAt(aim);
      ASSERT_TRUE(Becomes(shape));
      EXPECT_TRUE(pilot.Recall());
    }
  }
}

}  // namespace
}  // namespace lodestone
