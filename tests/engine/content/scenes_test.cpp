/*
 * Drives scene loading, unloading, templates and content errors, and judges them by one shared
 * log. The fixture's listener writes scene signals into Probe::calls next to the probes' own
 * callbacks, so a single string shows how the two interleave. Calls() returns that log and empties
 * it, and tests use it both to check a stretch and to discard one. The later tests write small
 * YAML files with a fault in a known place and expect an error that names the file and line. The
 * last needs no engine and calls the parser directly.
 */
#include "../core/probe.h"
#include "engine/content/template.h"

namespace lodestone {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SceneLoading : public ProbeTest {
 protected:
  SceneLoading() {
    // The order of these two calls matters: the first test reaches Two as the build index of One
    // plus 1.
    AddScene("One", "objects: [{name: A, components: [Probe]}, {name: Keeper}]");
    AddScene("Two", "objects: [{name: B, components: [Probe]}]");
    Scenes& scenes = Scenes::Get();
    scenes.sceneLoaded.Connect(listener, [](Scene& s, LoadMode) { Note("loaded:", s); });
    scenes.sceneUnloaded.Connect(listener, [](Scene& s) { Note("unloaded:", s); });
    scenes.activeSceneChanged.Connect(listener, [](Scene*, Scene& s) { Note("active:", s); });
    scenes.LoadNow("One");
    // With its probe disabled, A later logs A.OnDestroy without an A.OnDisable before it, which
    // the expected strings below rely on. The Calls() that follows drops what loading One has
    // logged.
    Get<Probe>("A").SetEnabled(false);
    Calls();
  }

  static void Note(const char* what, Scene& scene) { Probe::calls.push_back(what + scene.name()); }

  Entity listener;
};

TEST_F(SceneLoading, SingleLoadReplacesAllButThePersistentAtTheEndOfTheFrame) {
  const Handle<Object> keeper = Find("Keeper");
  const Handle<Scene> old = Scenes::Get().active();
  keeper->MakePersistent();
  // Load only asks for the change, so the old scene must still be there on the next line and go
  // during Step. The log then fixes the order: old objects, unloaded, new objects awake, active,
  // loaded.
  Scenes::Get().Load(old->buildIndex() + 1);
  EXPECT_TRUE(old);
  Step();
  EXPECT_EQ(Calls(), "A.OnDestroy unloaded:One B.Awake B.OnEnable active:Two loaded:Two");
  EXPECT_FALSE(old);
  EXPECT_EQ(Object::FindInScenes("Keeper"), keeper);
  // New objects go to the active scene, which is Two by now, though Keeper lives on outside it.
  EXPECT_EQ(Object::Create("New").scene().name(), "Two");
}

TEST_F(SceneLoading, ObjectGoesWithItsRootsSceneAndTheLastSceneStays) {
  Scenes& scenes = Scenes::Get();
  scenes.LoadNow("Two", LoadMode::kAdditive);
  EXPECT_EQ(scenes.active().name(), "One");
  const Handle<Object> guest = Find("B");
  // Parenting B to A moves it from Two into One, so it is destroyed with One although the scene it
  // was loaded from remains.
  guest->SetParent(&Find("A"));
  EXPECT_TRUE(scenes.Unload("One"));
  EXPECT_FALSE(guest);
  EXPECT_EQ(scenes.active().name(), "Two");
  // One is already gone and Two is the last scene left, so both calls must refuse and return
  // false.
  EXPECT_FALSE(scenes.Unload("One"));
  EXPECT_FALSE(scenes.Unload("Two"));
}

TEST_F(SceneLoading, BackgroundLoadIsSpreadOverAFixedNumberOfFramesAndUnseenUntilDone) {
  std::string yaml = "objects:\n";
  // A thousand objects make the load long enough to span many frames. The probe comes last, so its
  // Awake can be logged only if the end of the file was reached.
  for (int i = 0; i < 1000; ++i) yaml += "  - {name: Many}\n";
  AddScene("Large", yaml + "  - {name: Last, components: [Probe]}");
  std::vector<int> durations;
  for (int round = 0; round < 2; ++round) {
    const auto load = Scenes::Get().LoadInBackground("Large", LoadMode::kAdditive);
    int frames = 0;
    // The lookup comes before each Step, so a half-built scene that showed itself in any frame
    // would end the test.
    for (; load->status == SceneLoad::Status::kLoading; ++frames) {
      ASSERT_EQ(Object::FindInScenes("Many"), nullptr);
      Step();
    }
    EXPECT_EQ(Calls(), "Last.Awake Last.OnEnable loaded:Large");
    durations.push_back(frames);
    Scenes::Get().Unload("Large");
    // Drops what unloading logged, or the second round would begin with it and fail its
    // comparison.
    Calls();
  }
  EXPECT_GT(durations[0], 15);
  EXPECT_EQ(durations[0], durations[1]);

  // Shuts down halfway through a third load. At least 16 frames were needed before, so at least 8
  // have run here. Objects built so far were never awake and must log nothing, which leaves A
  // alone.
  Scenes::Get().LoadInBackground("Large", LoadMode::kAdditive);
  Step(durations[0] / 2);
  Shutdown();
  EXPECT_EQ(Calls(), "A.OnDestroy");
}

TEST_F(SceneLoading, TemplatesTakeParametersAndOverridesAndCanBeSpawned) {
  AddFile("templates/test_lamp.yaml", R"(
params: {power: 1}
name: Lamp
components: [Probe: {count: $power, speed: 2}]
children:
  - {name: Bulb, components: [Probe: {other: "~"}, Probe: {label: spare}]})");
  AddFile("templates/test_room.yaml", R"(
params: {power: 5}
name: Room
children: [{template: templates/test_lamp.yaml, with: {power: $power}}])");
  LoadScene(R"(objects:
    - template: templates/test_room.yaml
      name: Hall
      with: {power: 7}
      components: [Probe: {spawns: templates/test_lamp.yaml}]
      overrides:
        Lamp: {components: [Probe: {speed: 3}], children: [{name: Shade}]}
        Lamp/Bulb: {components: [Probe, Probe: {count: 8}]})");
  // The 7 given to Hall replaces the room's default 5 and is handed on as the lamp's power, so
  // count is 7 and not 1. The override then changes speed from 2 to 3 and leaves count as it was.
  const Probe& lamp = Get<Probe>("Hall/Lamp");
  EXPECT_EQ(lamp.count, 7);
  EXPECT_EQ(lamp.speed, 3);
  EXPECT_NE(lamp.object().Find("Shade"), nullptr);
  const std::vector<Probe*> bulbs = Find("Bulb").GetComponents<Probe>();
  ASSERT_EQ(bulbs.size(), 2u);
  // "~" leads to the root of the template it is written in, the lamp, even when that template is
  // nested in Hall.
  EXPECT_EQ(bulbs[0]->other, &lamp);
  // Overridden components are matched by position: the bare Probe leaves the first alone, and the
  // second gains count 8 while keeping its label.
  EXPECT_EQ(std::pair(bulbs[1]->label, bulbs[1]->count), std::pair(std::string("spare"), 8));

  // Reads the height inside Awake, so 6 proves that the position is set before the object wakes.
  Probe::hooks["Lamp.Awake"] = [](Probe& self) { self.speed = self.object().position().y; };
  Object* spawned = Get<Probe>("Hall").spawns->Instantiate({0, 6, 0}, kIdentity);
  EXPECT_EQ(spawned->GetComponent<Probe>()->speed, 6);
  // The scene's parameters and overrides must not leak into the template: a fresh lamp has the
  // default power 1.
  EXPECT_EQ(spawned->GetComponent<Probe>()->count, 1);
}

TEST_F(SceneLoading, AMistakeIsOneErrorWithItsPlaceAndLoadsNothing) {
  AddFile("templates/test_loop.yaml", "name: Loop\nchildren: [template: templates/test_loop.yaml]");
  // Wraps one field in a whole object: "count: 1.5" becomes {name: X, components: [Probe: {count:
  // 1.5}]}.
  const auto withField = [](const std::string& field) {
    return "{name: X, components: [Probe: {" + field + "}]}";
  };
  const std::pair<std::string, std::string> kCases[] = {
      {"{name: X, components: [Probe}", "scenes/Bad.yaml:3: "},
      {"{name: X, name: Y}", "scenes/Bad.yaml:3: \"name\" is given twice"},
      {"{name: X, positon: 1}", "scenes/Bad.yaml:3: an object has no field \"positon\""},
      {"{name: X, scale: [1, nan, 1]}", "scenes/Bad.yaml:3: expected a number, found \"nan\""},
      {"{name: X, layer: Sky}", "scenes/Bad.yaml:3: there is no layer \"Sky\""},
      {"{name: X, components: [Prob]}", "scenes/Bad.yaml:3: there is no component \"Prob\""},
      {"{name: X, overrides: {Y: {}}}", "scenes/Bad.yaml:3: \"X\" has no \"Y\""},
      {withField("cuont: 1"), "scenes/Bad.yaml:3: Probe has no field \"cuont\""},
      {withField("count: 1.5"), "scenes/Bad.yaml:3: expected a whole number"},
      {withField("mode: kMax"), "scenes/Bad.yaml:3: \"kMax\" is not one of kOff, kLow, kHigh"},
      {withField("target: ../Gone"), "scenes/Bad.yaml:3: there is no object \"../Gone\""},
      {withField("other: \".:Probe[1]\""), "scenes/Bad.yaml:3: \"X\" has no Probe"},
      {withField("onUse: [{target: ., call: Add}]"),
       "scenes/Bad.yaml:3: \".\" has no method \"Add\""},
      {withField("spawns: templates/gone.yaml"), "scenes/Bad.yaml:3: templates/gone.yaml: "},
      {withField("spawns: templates/../project.yaml"), "there is no such file"},
      {"{template: ../../etc/passwd}", "scenes/Bad.yaml:3: there is no template"},
      {"{template: templates/test_loop.yaml}", "templates/test_loop.yaml:2: the template"},
  };
  for (const auto& [object, error] : kCases) {
    SCOPED_TRACE(object);
    AddScene("Bad", "objects:\n  - {name: Good, components: [Probe]}\n  - " + object);
    const auto load = Scenes::Get().LoadInBackground("Bad", LoadMode::kSingle);
    ASSERT_TRUE(RunUntil([&] { return load->status == SceneLoad::Status::kFailed; }, 0.1f));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(error)));
    // An empty log shows two things: the valid Good object before the mistake never woke, and A
    // was not destroyed although the mode is kSingle.
    EXPECT_EQ(Calls(), "");
  }
  EXPECT_FALSE(Scenes::Get().Load("Unlisted"));
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(SceneLoading, CheckListsEveryMistake) {
  // The project's content may have mistakes already, so these are taken out of the second list and
  // only the added ones are compared.
  const std::vector<std::string> before = Content::Get().Check();
  AddScene("Bad",
           "objects:\n  - {name: X, components: [Probe: {a: 1}]}\n"
           "  - {name: Y, components: [Probe: {b: 1}]}");
  AddFile("templates/test_bad.yaml", "name: [");
  std::vector<std::string> added = Content::Get().Check();
  std::erase_if(added, [&](const std::string& old) { return std::ranges::count(before, old); });
  EXPECT_THAT(added, testing::UnorderedElementsAre(HasSubstr("scenes/Bad.yaml:2"),
                                                   HasSubstr("scenes/Bad.yaml:3"),
                                                   HasSubstr("templates/test_bad.yaml:1")));
  EXPECT_EQ(Calls(), "");
}

TEST(Yaml, SmallFilesCannotExpandWithoutBound) {
  // Each of the 11 further lines repeats the one before six times, so a11 would stand for 8 *
  // 6^11, about 2.9 billion items.
  std::string aliases = "a0: &a0 [x, x, x, x, x, x, x, x]\n";
  for (int i = 1; i < 12; ++i) {
    aliases += fmt::format("a{0}: &a{0} [*a{1}, *a{1}, *a{1}, *a{1}, *a{1}, *a{1}]\n", i, i - 1);
  }
  // The three texts grow in different ways: by repeated aliases, by nesting 5000 deep, and by a
  // list that contains itself.
  for (const std::string& text : {aliases, std::string(5000, '['), std::string("&a [*a]")}) {
    EXPECT_THROW(ParseYaml(text, "test.yaml"), ContentError);
  }
}

}  // namespace
}  // namespace lodestone
