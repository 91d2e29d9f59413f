/*
 * Loads and unloads scenes through the loader and checks the order in which they arrive, the
 * darkness around a blocking load, and where the player ends up. The Streaming fixture surrounds a
 * running level with small scenes and records the sceneLoaded signals in `loaded`, so that a test
 * can step the engine and then compare the order. Two local components record how they are woken
 * and enabled when their awake is put off until after the load. The Boot fixture instead restarts
 * from the pack file and polls until the boot scene has given way to another.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "engine/render/environment.h"
#include "game/artifact/outline_on_gaze.h"
#include "game/artifact/scan/scan_object_reveal.h"
#include "game/framework/component_with_late_awake.h"
#include "game/framework/game_controller.h"
#include "game/framework/saves/game_object_data.h"
#include "game/framework/start_in_scene.h"
#include "game/framework/wad_loader.h"
#include "support/game_test.h"
#include "support/screenshot.h"

namespace lodestone {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class Sleeper final : public ComponentWithLateAwake {
 public:
  // Stays -1 until the wake-up, then holds the frame number, so that two sleepers can be compared
  // for order.
  int64_t wokenIn = -1;
  int enablings = 0;

 private:
  void LateAwake() override { wokenIn = Time::frame(); }
  void OnLateEnable() override { ++enablings; }
};
// Registration lets the scene texts below name the component.
LODESTONE_REGISTER(Sleeper);

/// Decides in its set-up to stay off, and to switch a neighbour off, as a scan target without a
/// renderer does with itself and its outline.
class Decider final : public ComponentWithLateAwake {
 public:
  // Exposes the handle to scene text, where ".:Sleeper" points at the Sleeper on the same object.
  static void Describe(Type<Decider>& type) { type.Field("neighbour", &Decider::neighbour); }

  Handle<Sleeper> neighbour;
  int enablings = 0;

 private:
  // Both calls happen while this component is still in its own wake-up, so the enabling that would
  // normally follow must be dropped: the tests expect `enablings` to stay 0.
  void LateAwake() override {
    SetEnabled(false);
    if (neighbour) neighbour->SetEnabled(false);
  }
  void OnLateEnable() override { ++enablings; }
};
LODESTONE_REGISTER(Decider);

class Streaming : public GameTest {
 protected:
  // The rig position (20, 0, 5) differs from the start at the origin, so a warp can be told from a
  // player who never moved.
  Streaming() {
    StartLevel();
    AddLevel("- {template: templates/player/rig.yaml, position: [20, 0, 5]}",
             {.name = "WAD_ACT9_000"});
    AddScene("WAD_ACT9_000_ENTS", "objects: []");
    // Dusk and Dawn differ in name so that a test can ask which scene's environment is current.
    AddScene("WAD_ACT9_000_VIS", "objects: [{name: Dusk, components: [Environment]}]");
    AddScene("WAD_ACT9_100", "objects: [{name: Dawn, components: [Environment]}]");
    // Connected after StartLevel, so the starting level is not in the record.
    Scenes::Get().sceneLoaded.Connect(
        loader(), [this](Scene& scene, LoadMode) { loaded.push_back(scene.name()); });
  }

  static WadLoader& loader() { return *WadLoader::Instance; }
  static GameController& game() { return *GameController::Instance; }
  // Measures on the engine's clock. A condition that never comes true fails the test without
  // ending it, and the time returned is then just the time spent waiting.
  double SecondsUntil(const std::function<bool()>& done) {
    const double start = Time::now();
    EXPECT_TRUE(RunUntil(done));
    return Time::now() - start;
  }

  std::vector<std::string> loaded;
};

TEST_F(Streaming, ABlockingLoadHappensInTheDarkAndPlacesThePlayer) {
  // Must be set before the load: it asks for the player to be placed at the new scene's rig.
  player().WarpOnLoad = true;
  // The last argument says whether the entities scene has to come first. With false, the load
  // completes without one.
  loader().LoadScene("WAD_ACT9_000", LoadMode::kSingle, false);
  EXPECT_NEAR(SecondsUntil([] { return game().IsFaded(); }), 0.53, 0.05);
  // Full darkness comes first and loading second, so nothing may have arrived at this point.
  EXPECT_TRUE(loaded.empty());
  Step();
  EXPECT_EQ(player().CurState(), PlayerController::State::kWaitForWarp);
  const Picture dark = Screenshot("loading");
  // The two bounds belong together: over 99% of the picture is black, yet not the whole of it.
  EXPECT_GT(dark.Coverage(Color::Black(), 0.01f), 0.99f);
  EXPECT_LT(dark.Coverage(Color::Black(), 0.01f), 1) << "the indicator shows";

  ASSERT_TRUE(RunUntil([&] { return !loaded.empty(); }));
  EXPECT_EQ(loader().GetActiveWadNames(), "");
  // Each measurement starts where the one before ended, so the 1.02 seconds of fading in do not
  // include the 0.55 spent here.
  EXPECT_NEAR(SecondsUntil([] { return !loader().Faded(); }), 0.55, 0.06) << "cool-down, then idle";
  EXPECT_NEAR(SecondsUntil([] { return game().IsFadedIn(); }), 1.02, 0.05);
  EXPECT_LT(Distance(Pilot::Feet(), {20, 0, 5}), 0.2f);
  EXPECT_FALSE(loader().IsLoaded("WAD_TEST_000"));
  EXPECT_FALSE(game().FadeSphere->activeSelf());
  EXPECT_EQ(Devices::Get().preferences.GetString("WAD_ACT9_000"), "WAD_ACT9_000");
}

TEST_F(Streaming, BackgroundLoadsNeedNoFadeAndSoundScenesAreLeftAlone) {
  const std::shared_ptr<Wad> wad = loader().LoadSceneAsync("WAD_ACT9_100", LoadMode::kAdditive);
  // A repeated request for the same scene must not load it twice, which the single entry in
  // `loaded` confirms.
  loader().LoadSceneAsync("WAD_ACT9_100", LoadMode::kAdditive);
  // A sound scene gives no wad to wait for, and unloading it counts as a success although nothing
  // was loaded.
  EXPECT_EQ(loader().LoadSceneAsync("WAD_ACT9_SND", LoadMode::kAdditive), nullptr);
  EXPECT_TRUE(loader().UnloadScene("WAD_ACT9_SND"));
  // Waits two seconds for a fade that must not come, which also gives the load time to finish.
  EXPECT_FALSE(RunUntil([] { return !game().IsFadedIn(); }, 2));
  EXPECT_TRUE(wad->IsLoaded());
  EXPECT_THAT(loaded, ElementsAre("WAD_ACT9_100"));
  EXPECT_THAT(loader().GetActiveLevelNames(), HasSubstr("ACT9_100 "));

  EXPECT_TRUE(loader().UnloadScene("WAD_ACT9_100"));
  // The test's own shared pointer keeps the wad alive after the loader has dropped it, so its
  // state can still be read.
  EXPECT_FALSE(wad->IsLoaded());
  EXPECT_EQ(loader().TryGetWad("WAD_ACT9_100"), nullptr);
}

TEST_F(Streaming, TheEntitiesComeFirstEvenForRequestsMadeBeforeTheSingleLoad) {
  player().WarpOnLoad = true;
  loader().LoadScene("WAD_ACT9_000", LoadMode::kSingle, true);
  // Asked for while the screen is still on its way to black, before the single load has run.
  const std::shared_ptr<Wad> early =
      loader().LoadSceneAsync("WAD_ACT9_000_VIS", LoadMode::kAdditive);
  // Three seconds are ample for both scenes, so the missing visuals are being held back, and the
  // screen stays dark meanwhile.
  Run(3);
  EXPECT_THAT(loaded, ElementsAre("WAD_ACT9_000"));
  EXPECT_TRUE(loader().Faded());

  // This request releases the queue: the entities load, then the visuals that were asked for
  // earlier.
  loader().LoadSceneAsync("WAD_ACT9_000_ENTS", LoadMode::kAdditive);
  WaitUntilReady();
  EXPECT_THAT(loaded, ElementsAre("WAD_ACT9_000", "WAD_ACT9_000_ENTS", "WAD_ACT9_000_VIS"));
  EXPECT_TRUE(early->IsLoaded());

  // The entities are lit by the visuals, and a neighbour that loads later does not change that.
  loader().SetActiveProbes(*Scenes::Get().Find("WAD_ACT9_000_ENTS"));
  loader().LoadSceneAsync("WAD_ACT9_100", LoadMode::kAdditive);
  Run(1);
  EXPECT_EQ(Environment::current()->object().name(), "Dusk");
  // Choosing the neighbour by name does switch the light, so the check above did not pass merely
  // because Dawn was absent.
  loader().SetActiveProbes(*Scenes::Get().Find("WAD_ACT9_100"));
  EXPECT_EQ(Environment::current()->object().name(), "Dawn");
}

TEST_F(Streaming, AnAuthoredLoadAsksForItsSceneInItsModeWithItsEntitiesFirstOrNot) {
  LoadScene(R"(
objects:
  - {name: Beside, components: [QVLoadScene: {SceneToLoad: WAD_ACT9_100, LoadMode: Additive}]}
  - name: Onward
    components: [QVLoadScene: {SceneToLoad: WAD_ACT9_000, LoadMode: Single, LoadEntsFirst: true}]
)",
            "Doors");
  // Uses one of the doors and tells whether the screen went black. The record is cleared first so
  // that it holds just the scenes this door brings.
  const auto request = [this](const char* door) {
    loaded.clear();
    Find(door).SendMessage("LoadScene");
    return RunUntil([] { return game().IsFaded(); });
  };
  ASSERT_TRUE(request("Beside"));
  WaitUntilReady();
  EXPECT_THAT(loaded, ElementsAre("WAD_ACT9_100"));
  EXPECT_TRUE(loader().IsLoaded("WAD_TEST_000"));
  EXPECT_LT(Distance(Pilot::Feet(), kZero), 0.2f) << "the player was not moved";
  EXPECT_LT(Screenshot("after an additive load").Coverage(Color::Black(), 0.01f), 0.9f)
      << "the level shows again";

  // Set only for the second door, since the additive one must leave the player in place.
  player().WarpOnLoad = true;
  ASSERT_TRUE(request("Onward"));
  const std::shared_ptr<Wad> visuals =
      loader().LoadSceneAsync("WAD_ACT9_000_VIS", LoadMode::kAdditive);
  Run(3);
  EXPECT_THAT(loaded, ElementsAre("WAD_ACT9_000")) << "the visuals wait for the entities";
  loader().LoadSceneAsync("WAD_ACT9_000_ENTS", LoadMode::kAdditive);
  WaitUntilReady();
  EXPECT_TRUE(visuals->IsLoaded());
  // The single load drops the starting level and also the scene that the first door added.
  EXPECT_FALSE(loader().IsLoaded("WAD_TEST_000"));
  EXPECT_FALSE(loader().IsLoaded("WAD_ACT9_100"));
  EXPECT_LT(Distance(Pilot::Feet(), {20, 0, 5}), 0.2f);
}

TEST_F(Streaming, ABlockingLoadThatFailsFadesBackInOnWhatWasThere) {
  // One name has no scene at all, while the other has a scene that cannot be built because its
  // component is unknown.
  AddScene("WAD_ACT9_666", "objects: [{name: A, components: [NoSuchThing]}]");
  for (const char* name : {"WAD_ACT9_404", "WAD_ACT9_666"}) {
    // A failed load clears the flag as well, so it is set anew on both passes.
    player().WarpOnLoad = true;
    loader().LoadScene(name, LoadMode::kSingle, true);
    ASSERT_TRUE(RunUntil([] { return game().IsFaded(); }));
    WaitUntilReady();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(name)));
    EXPECT_TRUE(loader().IsLoaded("WAD_TEST_000"));
    EXPECT_FALSE(player().WarpOnLoad);
  }
  // Both failed loads had asked for entities first. If that wait outlived the failure, this
  // request would be held back for good.
  loader().LoadSceneAsync("WAD_ACT9_100", LoadMode::kAdditive);
  EXPECT_TRUE(RunUntil([] { return loader().IsLoaded("WAD_ACT9_100"); }))
      << "no companion is awaited";
}

TEST_F(Streaming, ARespawnCannotStealTheBlackFrameOfALoad) {
  player().Die();
  ASSERT_TRUE(RunUntil([] { return game().IsFaded(); }));
  // The screen is already black from the death, so the load and the respawn compete for the same
  // dark moment, and the load must still go through.
  loader().LoadScene("WAD_ACT9_100", LoadMode::kAdditive, false);
  EXPECT_TRUE(RunUntil([] { return loader().IsLoaded("WAD_ACT9_100"); }));
}

TEST_F(Streaming, DeferredComponentsWakeOnePerIdleFrame) {
  AddScene("WAD_ACT9_200", R"(
    objects:
      - {name: A, components: [Sleeper]}
      - {name: Doomed, components: [Sleeper]}
      - {name: B, components: [{Sleeper: {enabled: false}}]}
      - {name: C, components: [Sleeper]}
  )");
  loader().LoadSceneAsync("WAD_ACT9_200", LoadMode::kAdditive);
  ASSERT_TRUE(RunUntil([&] { return !loaded.empty(); }));
  // Destroyed while waiting for its turn, it must neither stop the queue nor be woken.
  Destroy(&Find("Doomed"));
  // Before the wake-up the component still reads as disabled, even when asked to be enabled.
  Get<Sleeper>("C").SetEnabled(true);
  EXPECT_FALSE(Get<Sleeper>("C").enabled());
  const GameObjectData savedAsleep(Find("C"));

  EXPECT_NEAR(SecondsUntil([] { return Get<Sleeper>("A").IsAwake(); }), 0.29, 0.04)
      << "the cool-down";
  Step(5);
  // The destroyed sleeper still uses up its turn. If A wakes in frame 100, Doomed has 101, B wakes
  // in 102 and C in 103.
  EXPECT_EQ(Get<Sleeper>("B").wokenIn, Get<Sleeper>("A").wokenIn + 2);
  EXPECT_EQ(Get<Sleeper>("C").wokenIn, Get<Sleeper>("A").wokenIn + 3);
  // B is written as disabled, yet its deferred wake-up enables it, once.
  EXPECT_EQ(Get<Sleeper>("B").enablings, 1);
  // The data was taken while C read as disabled only because it was asleep. Restoring it must not
  // switch the woken component off.
  savedAsleep.Restore(Find("C"));
  EXPECT_TRUE(Get<Sleeper>("C").enabled());

  // Without deferral a component is awake as soon as it has been added.
  game().LocalOptions.EnableLateAwake = false;
  EXPECT_TRUE(Object::Create("D").AddComponent<Sleeper>().IsAwake());
}

TEST_F(Streaming, WhatASetUpSwitchesOffStaysOff) {
  // The neighbour waits, or is awake already, when the decider disables it.
  constexpr std::string_view kObjects = R"(
    objects:
      - {name: First, components: [{Decider: {neighbour: ".:Sleeper"}}, Sleeper]}
      - {name: Second, components: [Sleeper, {Decider: {neighbour: ".:Sleeper"}}]}
      - name: Unseen
        components:
          - BoxCollider
          - ScanObjectReveal: {startMaskTex: textures/scan_mask.png,
                               materialTemplate: materials/artifact/outline_scan.yaml}
          - OutlineOnGaze: {materialTemplate: materials/artifact/outline_scan.yaml}
  )";
  for (const bool deferred : {true, false}) {
    SCOPED_TRACE(deferred ? "deferred" : "at once");
    // Set before the scene is loaded, because the option decides how its components are woken.
    game().LocalOptions.EnableLateAwake = deferred;
    const std::string name = deferred ? "WAD_ACT9_300" : "WAD_ACT9_400";
    AddScene(name, std::string(kObjects));
    loader().LoadSceneAsync(name, LoadMode::kAdditive);
    ASSERT_TRUE(RunUntil([&] { return loader().IsLoaded(name); }));
    // Unseen comes last in the scene and its outline last on the object, so once that is awake the
    // others have had their turn.
    ASSERT_TRUE(RunUntil([] { return Get<OutlineOnGaze>("Unseen").IsAwake(); }));
    // A few more frames would bring out an enabling that arrives late.
    Step(3);
    for (const char* object : {"First", "Second"}) {
      SCOPED_TRACE(object);
      EXPECT_TRUE(Get<Decider>(object).IsAwake());
      EXPECT_FALSE(Get<Decider>(object).enabled());
      EXPECT_EQ(Get<Decider>(object).enablings, 0);
      EXPECT_TRUE(Get<Sleeper>(object).IsAwake());
      EXPECT_FALSE(Get<Sleeper>(object).enabled());
    }
    // A scan target without a renderer switches itself and its outline off.
    EXPECT_FALSE(Get<ScanObjectReveal>("Unseen").enabled());
    EXPECT_FALSE(Get<OutlineOnGaze>("Unseen").enabled());
    Get<Decider>("First").SetEnabled(true);
    EXPECT_EQ(Get<Decider>("First").enablings, 1) << "enabled later, it wakes as any other";
    // The second pass uses the same object names, so the first scene has to go before they are
    // looked up again.
    Scenes::Get().Unload(name);
    Step();
  }
}

class Boot : public GameTest {
 protected:
  // A failed assertion here leaves only this function, and the calling test carries on.
  void Launch() {
    Restart(Source::kPack);
    ASSERT_TRUE(Scenes::Get().LoadNow("Boot"));
  }
  /// Launches with empty storage, and gives the place of the pack and the build's own copy.
  std::pair<fs::path, fs::path> LaunchWithoutPack() {
    // The pack's path is read before the storage root changes, since later queries answer for the
    // new, empty storage.
    const fs::path pack = *Devices::Get().storage.mainExpansionFile();
    storageRoot = dataDirectory / "storage";
    Launch();
    const fs::path folder = *Devices::Get().storage.expansionFolder();
    fs::create_directories(folder);
    return {folder / pack.filename(), pack};
  }
  static bool Booted() { return Scenes::Get().active().buildIndex() == 1; }
};

TEST_F(Boot, OpensThePackAtTheFirstPoll) {
  Launch();
  // Together the two waits place the first poll between 0.45 and 0.55 seconds after launch.
  EXPECT_FALSE(RunUntil(Booted, 0.45f));
  EXPECT_TRUE(RunUntil(Booted, 0.1f));
  EXPECT_TRUE(GameController::Instance);
}

TEST_F(Boot, WaitsForAMissingPackAndSaysSo) {
  const auto [place, pack] = LaunchWithoutPack();
  EXPECT_FALSE(RunUntil(Booted, 3));
  EXPECT_THAT(TakeLog(), Contains(HasSubstr("OBB File is missing")));
  fs::copy_file(pack, place);
  // Slightly longer than one polling interval, so the copied pack is found at the next look.
  EXPECT_TRUE(RunUntil(Booted, 0.6f));
}

TEST_F(Boot, ReportsADamagedPack) {
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // engine runs on.
  std::ofstream(LaunchWithoutPack().first) << "not a zip file";
  EXPECT_FALSE(RunUntil(Booted, 3));
  // Exactly one error in three seconds: the damaged pack is not reported again at later polls.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("wwww error")));
}

TEST_F(Boot, CanGoStraightToAScene) {
  AddLevel("- {template: templates/player/rig.yaml, position: [20, 0, 5]}");
  Launch();
  // Called after launch but before the first poll, so that the boot goes to this scene.
  StartInScene("WAD_TEST_000");
  ASSERT_TRUE(RunUntil(Booted));
  WaitUntilReady();
  EXPECT_EQ(Scenes::Get().active().name(), "WAD_TEST_000");
  EXPECT_LT(Distance(Pilot::Feet(), {20, 0, 5}), 0.2f);
}

}  // namespace
}  // namespace lodestone
