/*
 * Pins down when components wake, start, update and go, and what may be done to them in the
 * meantime. Tests load small scenes of probes, advance frames with Step and compare the log that
 * Calls() returns and empties. Behaviour is injected through Probe::hooks under keys such as
 * "A.Awake", so a hook must be set before the call it is to catch. Tests that go through many
 * cases call Restart first in each, to begin from a fresh engine.
 */
#include "engine/core/world.h"
#include "probe.h"

namespace lodestone {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Lifecycle = ProbeTest;

// Two roots, A with child B, and C. B shows what happens to a part of a tree and C what happens to
// a neighbour, and the tests also count on the order A, B, C.
constexpr char kFamily[] = R"(objects:
  - name: A
    components: [Probe]
    children: [{name: B, components: [Probe]}]
  - {name: C, components: [Probe]})";

TEST_F(Lifecycle, SceneIsCompleteBeforeAnythingWakesAndRunsInExecutionOrder) {
  World::Get().SetExecutionOrder(*TypeInfo::Find("EarlyProbe"), -1);
  // Early is listed last but wakes first, and it already sees A's count of 7. References and
  // fields must therefore be filled in for the whole scene before the first Awake.
  Probe::hooks["Early.Awake"] = [](Probe& early) { EXPECT_EQ(early.other->count, 7); };
  LoadScene(R"(objects:
    - {name: A, components: [Probe: {count: 7}]}
    - {name: Off, components: [Probe: {enabled: false}]}
    - {name: Hidden, active: false, components: [Probe]}
    - {name: Early, components: [EarlyProbe: {other: /A}]})");
  // Off wakes but is not enabled, and Hidden does not wake at all until its object is first
  // active.
  EXPECT_EQ(Calls(), "Early.Awake Early.OnEnable A.Awake A.OnEnable Off.Awake");
  Step();
  EXPECT_EQ(Calls(), "Early.Start A.Start Early.Update A.Update Early.LateUpdate A.LateUpdate");

  // These calls take effect at once, without a Step. Awake comes with the first activation alone;
  // later ones give just OnEnable and OnDisable.
  Find("Hidden").SetActive(true);
  Find("Hidden").SetActive(false);
  Find("Hidden").SetActive(true);
  EXPECT_EQ(Calls(), "Hidden.Awake Hidden.OnEnable Hidden.OnDisable Hidden.OnEnable");
}

TEST_F(Lifecycle, DisablingItselfInAwakeGivesNeitherEnableNorDisableAndDefersStart) {
  // The probe turns itself off before OnEnable was due, so neither OnEnable nor a matching
  // OnDisable may follow.
  Probe::hooks["A.Awake"] = [](Probe& self) { self.SetEnabled(false); };
  LoadScene("objects: [{name: A, components: [Probe]}]");
  Step();
  EXPECT_EQ(Calls(), "A.Awake");
  Get<Probe>("A").SetEnabled(true);
  Step();
  // Off and on again within one frame logs both callbacks at once, but Start is not repeated.
  Get<Probe>("A").SetEnabled(false);
  Get<Probe>("A").SetEnabled(true);
  Step();
  EXPECT_EQ(
      Calls(),
      "A.OnEnable A.Start A.Update A.LateUpdate A.OnDisable A.OnEnable A.Update A.LateUpdate");
}

TEST_F(Lifecycle, AddedComponentWakesAtOnceAndStartsBeforeItsFirstUpdate) {
  LoadScene("objects: [{name: A, components: [Probe]}]");
  Step();
  Calls();
  Probe::hooks["A.Update"] = [](Probe& self) {
    Object::Create("New").AddComponent<Probe>();
    // Ping marks the point where AddComponent has returned: New's Awake and OnEnable stand before
    // it. New joins the same frame for Start and LateUpdate, but gets no Update until the next.
    self.Ping();
  };
  Step();
  EXPECT_EQ(Calls(),
            "A.Update New.Awake New.OnEnable A.Ping New.Start A.LateUpdate New.LateUpdate");
}

TEST_F(Lifecycle, DestructionIsDeferredOrTimedAndHandlesNeverSeeAnotherObject) {
  LoadScene(kFamily);
  Step();
  const Handle<Object> child = Find("B");
  const Handle<Probe> probe = Get<Probe>("B");
  const Handle<Object> timed = Find("C");
  Destroy(&Find("A"));
  // With frames of 0.001 s, C must live through four, 0.004 s, and go in the fifth, at 0.005 s.
  // The Step calls below add up to 1 + 3 + 1.
  Destroy(timed, 0.0045f);
  EXPECT_TRUE(child);
  Calls();
  Step();
  EXPECT_THAT(Calls(),
              testing::EndsWith("C.LateUpdate A.OnDisable A.OnDestroy B.OnDisable B.OnDestroy"));
  // New objects may take the place B's storage has left. The old handle must not match any of
  // them, nor come back to life.
  for (int i = 0; i < 10; ++i) EXPECT_NE(Handle<Object>(Object::Create("Reuses the slot")), child);
  EXPECT_FALSE(child);
  EXPECT_EQ(probe, nullptr);
  Step(3);
  EXPECT_TRUE(timed);
  Step();
  EXPECT_FALSE(timed);
}

TEST_F(Lifecycle, AnythingCanBeTakenAwayFromInsideAnyCallback) {
  const std::pair<std::string, std::function<void(Probe&)>> kActions[] = {
      {"destroy itself", [](Probe& self) { DestroyImmediate(&self); }},
      {"destroy its parent", [](Probe& self) { DestroyImmediate(&self.object().root()); }},
      {"destroy it later", [](Probe& self) { Destroy(&self.object()); }},
      {"deactivate its parent", [](Probe& self) { self.object().root().SetActive(false); }},
      {"unload the scene", [](Probe&) { Scenes::Get().Unload("Test"); }},
  };
  // Tries each action in each callback, 9 * 5 rounds. Whatever is taken away, B's enables and
  // disables must balance and its destruction must be told exactly once.
  for (const std::string callback : {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "Ping",
                                     "LateUpdate", "OnDisable", "OnDestroy"}) {
    for (const auto& [name, action] : kActions) {
      SCOPED_TRACE(name + " in " + callback);
      Restart();
      Calls();
      // At 0.03 s a frame holds a physics step of 0.02 s, without which FixedUpdate would not be
      // called.
      frameTime = 0.03f;
      Probe::hooks = {{"B." + callback, action}};
      // The routine is what leads to B.Ping. Since emplace leaves an existing key alone, the
      // action under test is kept when the callback is Start itself.
      Probe::hooks.emplace("B.Start", [](Probe& b) { b.StartRoutine(b.PingLater(0)); });
      // The last scene cannot be unloaded, so this one must be there for Unload("Test") to work.
      LoadScene("objects: []", "Other");
      LoadScene(kFamily);
      Step(3);
      const auto count = [](const char* call) { return std::ranges::count(Probe::calls, call); };
      // B must stop updating before the third frame once the action has run. OnDisable and
      // OnDestroy are left out because nothing triggers them until the unload below.
      if (callback != "OnDisable" && callback != "OnDestroy") {
        EXPECT_LE(count("B.Update"), 2);
      }
      Scenes::Get().Unload("Test");
      Step();
      EXPECT_EQ(count(("B." + callback).c_str()), 1);
      EXPECT_EQ(count("B.OnDisable"), count("B.OnEnable"));
      EXPECT_EQ(count("A.OnDestroy"), 1);
      EXPECT_EQ(count("B.OnDestroy"), 1);
      // C may never have woken, as when B.Awake unloads the scene, and then it must not hear
      // OnDestroy either.
      EXPECT_EQ(count("C.OnDestroy"), count("C.Awake"));
    }
  }
}

TEST_F(Lifecycle, ParentCanRescueAChildAsItIsDestroyed) {
  LoadScene(kFamily);
  const Handle<Object> child = Find("B");
  // A is told before its children, so at this moment B has heard nothing and can still be moved
  // out whole.
  Probe::hooks["A.OnDestroy"] = [&](Probe&) {
    child->SetParent(nullptr);
    child->MakePersistent();
  };
  LoadScene("objects: []", "Next", LoadMode::kSingle);
  EXPECT_THAT(Calls(), Not(HasSubstr("B.OnDisable")));
  ASSERT_TRUE(child);
  // Index -1 marks the scene of persistent objects, which is not in the build list.
  EXPECT_EQ(child->scene().buildIndex(), -1);
}

TEST_F(Lifecycle, AListenerHearsOfEachTreeBeforeItGoesAndMayTakeOutWhatMustStay) {
  struct Route {
    const char* name;
    std::function<void()> take;
    // Names of the trees in the order they must be heard. B is never among them, since only the
    // top of a tree is announced.
    std::vector<std::string> tops;
  };
  const Route routes[] = {
      {"Destroy", [] { Destroy(&Find("A")); }, {"A"}},
      {"DestroyImmediate", [] { DestroyImmediate(&Find("A")); }, {"A"}},
      {"unload", [] { ASSERT_TRUE(Scenes::Get().Unload("Test")); }, {"A", "C"}},
      {"single load",
       [this] { LoadScene("objects: []", "Next", LoadMode::kSingle); },
       {"Elsewhere", "A", "C"}},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    Restart();
    LoadScene(kFamily);
    LoadScene("objects: [{name: Elsewhere}]", "Other");
    Step();
    Calls();
    const Handle<Object> child = Find("B");
    Object& keeper = Object::Create("Keeper");
    keeper.MakePersistent();
    std::vector<std::string> heard;
    // Calls() empties the log here, so the check after the Step sees just what was logged once B
    // had been moved.
    TreeDestroying().Connect(keeper, [&](Object& top) {
      heard.push_back(top.name());
      if (top.name() != "A") return;
      EXPECT_THAT(Calls(), Not(HasSubstr("OnD")));  // Nothing in it has been told yet.
      child->SetParent(&keeper);
    });
    route.take();
    // Needed for Destroy, which waits for the end of the frame; the other routes have already done
    // their work.
    Step();
    EXPECT_EQ(heard, route.tops);
    ASSERT_TRUE(child);
    EXPECT_THAT(Calls(), Not(HasSubstr("B.OnDisable")));
    // The handler holds a reference to this round's list, so it must not outlive the round.
    TreeDestroying().Disconnect(keeper);
  }
}

TEST_F(Lifecycle, ATreeThatGoesIsNamedOnceWhateverIsDoneWhileItGoes) {
  struct Case {
    const char* name;
    std::function<void(Object& top)> onHeard;  // What a listener does on hearing of a tree.
    const char* onDestroyOfA;                  // What A's component does as it goes.
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"destroyed again at once by the listener",
       [](Object& top) { DestroyImmediate(&top); },
       "",
       {"A"}},
      {"another tree destroyed by the listener",
       [](Object& top) {
         if (top.name() == "A") DestroyImmediate(&Find("C"));
       },
       "",
       {"A", "C"}},
      {"a tree moved under a part of it that has not gone yet", [](Object&) {}, "move", {"A"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Restart();
    LoadScene(kFamily);
    LoadScene("objects: [{name: X, components: [Probe], children: [{name: Y}]}]", "Other");
    Step();
    const Handle<Object> moved = Find("X");
    // Compares the text; == on two char pointers would compare addresses.
    if (std::string_view(test.onDestroyOfA) == "move") {
      // X joins the tree under B after A was announced but before B has gone. It was not part of
      // what was named, so it must survive along with its child Y.
      Probe::hooks["A.OnDestroy"] = [&](Probe&) { moved->SetParent(&Find("A/B")); };
    }
    Calls();
    Object& keeper = Object::Create("Keeper");
    keeper.MakePersistent();
    std::vector<std::string> heard;
    TreeDestroying().Connect(keeper, [&](Object& top) {
      heard.push_back(top.name());
      test.onHeard(top);
    });
    DestroyImmediate(&Find("A"));
    Step();
    // Destroying A again from its own announcement must not announce it twice, while C, a tree of
    // its own, gets its own entry.
    EXPECT_EQ(heard, test.heard);
    const auto count = [](const char* call) { return std::ranges::count(Probe::calls, call); };
    EXPECT_EQ(count("A.OnDestroy"), 1);
    EXPECT_EQ(count("B.OnDestroy"), 1);
    // What was not in the tree as it was named stays out of it, and whole.
    ASSERT_TRUE(moved);
    EXPECT_EQ(count("X.OnDestroy"), 0);
    EXPECT_TRUE(moved->Find("Y"));
    TreeDestroying().Disconnect(keeper);
  }
}

TEST_F(Lifecycle, MissingReferenceAbandonsOneCallbackAndIsReportedOnce) {
  LoadScene(kFamily);
  // The target was never set, so using it ends B's callback there. C.Update must still follow, and
  // two frames must give a single error.
  Probe::hooks["B.Update"] = [](Probe& self) { self.target->SetActive(false); };
  Step(2);
  EXPECT_THAT(Calls(), HasSubstr("B.Update C.Update"));
  EXPECT_THAT(TakeErrors(), ElementsAre("Probe on \"A/B\" in Test: a reference is missing"));
}

// Shows where the two waits resume: NextFrame between Update and LateUpdate, EndOfFrame after
// LateUpdate.
Routine WaitBothWays(Probe& probe) {
  co_await NextFrame();
  probe.Note("Routine");
  co_await EndOfFrame();
  probe.Note("EndOfFrame");
}

TEST_F(Lifecycle, FrameRunsItsPhasesInOrderAndClampsItsLength) {
  LoadScene("objects: [{name: A, components: [Probe]}]");
  Probe& probe = Get<Probe>("A");
  probe.StartRoutine(WaitBothWays(probe));
  probe.CallAfter("Ping", 0);
  Probe::hooks["A.FixedUpdate"] = [](Probe&) { EXPECT_EQ(Time::delta(), 0.02f); };
  Probe::hooks["A.Update"] = [](Probe& self) { self.speed = Time::delta(); };
  Calls();
  // A frame of 0.05 s holds two physics steps of 0.02 s and leaves 0.01 s over, hence two
  // FixedUpdate calls. Time::delta() is 0.02 inside them and 0.05 in Update.
  frameTime = 0.05f;
  Step();
  EXPECT_EQ(
      Calls(),
      "A.Start A.FixedUpdate A.FixedUpdate A.Update A.Routine A.Ping A.LateUpdate A.EndOfFrame");
  EXPECT_EQ(probe.speed, 0.05f);
  // A 30 s frame must reach Update cut down to Time::kMaxFrame.
  frameTime = 30;
  Step();
  EXPECT_EQ(probe.speed, Time::kMaxFrame);
}

TEST(Callbacks, OnlyOverriddenOnesAreListed) {
  class Quiet : public Component {
    void LateUpdate() override {}
  };
  class Derived : public Quiet {
   public:
    void Start() override {}
  };
  EXPECT_EQ(TypeOf<Quiet>().callbacks, Bit(Callback::kLateUpdate));
  // The list includes what a base class overrides: Derived has its own Start and the LateUpdate of
  // Quiet.
  EXPECT_EQ(TypeOf<Derived>().callbacks, Bit(Callback::kLateUpdate) | Bit(Callback::kStart));
}

}  // namespace
}  // namespace lodestone
