/*
 * Drives state machines written as YAML and checks their states, timing, variables and error
 * messages. Most tests put one machine on an object named Script beside a ScriptedCounter, whose
 * count shows which actions ran and how often. Loading alone does not enter a state: the first
 * Step does, and later steps or events move the machine on. Further objects, added as extra list
 * items, act as partners, triggers or targets.
 */
#include "engine/fsm/state_machine.h"

#include <gmock/gmock.h>

#include "support/engine_test.h"

namespace lodestone {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A target for actions that reach a component by name. Describe gives the names that the YAML uses
// for the fields, the method and the enum values.
class ScriptedCounter final : public Component {
 public:
  enum class Mood { kCalm, kCross };

  static void Describe(Type<ScriptedCounter>& type) {
    type.Enum<Mood>({{"kCalm", Mood::kCalm}, {"kCross", Mood::kCross}});
    type.Field("count", &ScriptedCounter::count);
    type.Field("mood", &ScriptedCounter::mood);
    type.Method("Count", &ScriptedCounter::Count);
  }
  // Returns the new total rather than the amount added, so a Call can store it and a condition can
  // compare it.
  int Count(int by) { return count += by; }

  int count = 0;
  Mood mood = Mood::kCalm;
};
LODESTONE_REGISTER(ScriptedCounter);

class StateMachineTest : public EngineTest {
 protected:
  // The machine text sits inside braces that are opened and closed here, so it must be flow-style
  // YAML without its own outer pair. The extra objects must be list items that start in the first
  // column.
  static std::string SceneWith(const std::string& machine, const std::string& others = {}) {
    return "objects:\n- {name: Script, components: [ScriptedCounter, {StateMachine: {log: true, " +
           machine + "}}]}\n" + others;
  }
  StateMachine& Load(const std::string& machine, const std::string& others = {}) {
    LoadScene(SceneWith(machine, others));
    return Get<StateMachine>("Script");
  }
  static int count() { return Get<ScriptedCounter>("Script").count; }
};

TEST_F(StateMachineTest, EventsLeadBetweenStates) {
  StateMachine& machine = Load(R"(on: {Reset: Shut, Press: Jammed}, states: {
      Shut: {on: {Press: Open}},
      Open: {do: [Send: Shut, Call: {method: Count, with: 1}]},
      Jammed: {}})");
  // Sent before the machine has started, so it is kept until the first Step.
  machine.SendEvent("Press");
  machine.SendEvent("Unknown");
  EXPECT_EQ(machine.stateName(), "");
  Step();
  // The machine starts in the first state listed. There the state's own Press wins over the
  // machine-wide one, which would lead to Jammed. Open then sends itself back to Shut.
  EXPECT_THAT(machine.logLines(), ElementsAre("Shut", "Open", "Shut"));
  EXPECT_EQ(count(), 0) << "a change of state skips the remaining actions";

  machine.SendEvent("Jammed");
  EXPECT_EQ(machine.stateName(), "Shut") << "only a machine's own actions may name a state";
}

TEST_F(StateMachineTest, StepsRunInTurnBesideTheOtherActions) {
  // Two tracks run side by side: the do list waits 2 seconds while the steps go one after another.
  // The state moves on when both are done.
  StateMachine& machine = Load(R"(states: {
      First: {do: [Wait: 2], then: Second,
              steps: [Wait: 0.5, Call: {method: Count, with: 1}, WaitFor: Go, Call: {method: Count, with: 10}]},
      Second: {}})");
  Run(0.4f);
  // The steps are still in their 0.5 second wait, so this Go is lost. Had it been kept, the count
  // at 0.8 seconds would be 11, not 1.
  machine.SendEvent("Go");
  EXPECT_EQ(count(), 0);
  Run(0.4f);
  EXPECT_EQ(count(), 1);
  machine.SendEvent("Go");
  EXPECT_EQ(count(), 11);
  // The time is now 1.9 seconds. The steps have ended, but the 2 second wait still holds the
  // state.
  Run(1.1f);
  EXPECT_EQ(machine.stateName(), "First");
  Run(0.2f);
  EXPECT_EQ(machine.stateName(), "Second");
}

TEST_F(StateMachineTest, AnAnswerThatComesAtOnceIsNotMissed) {
  // Echo can answer while the Send is still under way, before WaitFor has begun. Such a Pong has
  // to count, or Ask would wait for ever.
  StateMachine& machine = Load(
      "states: {Ask: {steps: [Send: {event: Ping, to: /Echo}, WaitFor: Pong], then: Done}, Done: }",
      R"(- {name: Echo, components: [StateMachine: {on: {Ping: Reply},
                 states: {Idle: , Reply: {do: [Send: {event: Pong, to: /Script}]}}}]})");
  Step();
  EXPECT_EQ(machine.stateName(), "Done");
}

TEST_F(StateMachineTest, ReachesObjectsOfOtherScenesAndStoresResults) {
  // WallLerpValue is not among the machine's own variables, so Add puts it into the global ones.
  // The first step holds the rest back until the Lamp exists.
  StateMachine& machine =
      Load(R"x(variables: {total: 0, height: 0.0, step: 2}, states: {Only: {steps: [
      WaitUntil: {value: find(Hall/Lamp)},
      Activate: find(Hall/Lamp),
      Call: {target: tag(Lit), method: Count, with: var(step), store: total},
      Set: {target: find(Lamp), field: ScriptedCounter.mood, to: kCross},
      Get: {target: find(Lamp), field: position.y, store: height},
      Add: {variable: WallLerpValue, amount: var(height)},
      Set: {target: find(Lamp), field: position.y, to: 5, over: 1}]}})x");
  // The Lamp's scene is not loaded yet; these steps show that the machine waits without an error.
  Step(3);
  LoadScene(R"(objects:
- {name: Hall, children: [{name: Lamp, tag: Lit, active: false, position: [0, 3, 0],
                           components: [ScriptedCounter: {count: 40}]}]})",
            "Other");
  Step(31);
  // The Lamp starts at 40 and step is 2, so Count returns 42. It was loaded inactive, yet find
  // reached it for Activate.
  EXPECT_EQ(machine.variables().Get<int>("total"), 42);
  EXPECT_EQ(Variables::Global().Get<float>("WallLerpValue"), 3);
  EXPECT_EQ(Get<ScriptedCounter>("Lamp").mood, ScriptedCounter::Mood::kCross);
  // The last Set moves y from 3 to 5 over one second, and about half of that has passed. The 0.6
  // seconds below carry it past the end, where it must sit at exactly 5.
  EXPECT_NEAR(Find("Lamp").position().y, 4, 0.05f);
  Run(0.6f);
  EXPECT_EQ(Find("Lamp").position().y, 5);
  EXPECT_TRUE(machine.stateFinished());
}

TEST_F(StateMachineTest, Conditions) {
  // All the tests within one condition must hold, so 3 fails "above: 2, below: 3". Whole and
  // fractional numbers compare by value. A missing target makes the condition false even with
  // differs, where an empty value could seem to differ from true.
  for (const auto& [condition, holds] : std::initializer_list<std::pair<const char*, bool>>{
           {"value: var(n)", true},
           {"value: var(n), equals: 3.0", true},
           {"value: var(n), differs: 3", false},
           {"value: var(n), above: 2, below: 3", false},
           {"value: var(n), atLeast: 3, atMost: var(n)", true},
           {"value: var(word), equals: yes", true},
           {"value: var(nothing)", false},
           {"field: ScriptedCounter.mood, equals: kCalm", true},
           {"target: any(ScriptedCounter), method: Count, with: 4, equals: 4", true},
           {"target: find(Missing), field: active, differs: true", false}}) {
    Restart();
    // Doubled braces become single ones in the result; the one plain pair takes the condition.
    StateMachine& machine = Load(fmt::format(
        "variables: {{n: 3, word: yes, nothing: {{object: ~}}}}, "
        "states: {{Test: {{do: [If: {{{}, then: Holds, else: Fails}}]}}, Holds: , Fails: }}",
        condition));
    Step();
    EXPECT_EQ(machine.stateName(), holds ? "Holds" : "Fails") << condition;
  }
}

TEST_F(StateMachineTest, WaitsForATriggerAndForAClip) {
  StateMachine& machine = Load(R"(states: {Only: {steps: [
      WaitForTrigger: {volume: /Zone, tag: Ball}, Play: {target: /Zone, wait: true, speed: -2},
      Call: {method: Count, with: 1}, WaitForTrigger: {volume: /Zone, tag: Ball, exit: true}]}})",
                               R"(
- {name: Zone, children: [name: Flag], components: [BoxCollider: {isTrigger: true}, TriggerSensor,
     Animation: {clip: {tracks: {Flag: {position.y: {0: 1, 1: 2}}}}}]}
- {name: Stone, components: [SphereCollider, Rigidbody: {isKinematic: true}]}
- {name: Ball, tag: Ball, position: [9, 0, 0], components: [SphereCollider, Rigidbody: {isKinematic: true}]})");
  // Stone lies in the zone from the start but has no Ball tag, so the first wait goes on.
  Run(1);
  Find("Ball").SetPosition(kZero);
  // At speed -2 the one-second clip lasts 0.5 seconds, so the Call must not have run after 0.4 but
  // must have run after 0.7.
  Run(0.4f);
  EXPECT_EQ(count(), 0);
  Run(0.3f);
  EXPECT_EQ(count(), 1);
  // Played backwards, the clip ends on its first key, where y is 1.
  EXPECT_EQ(Find("Flag").position().y, 1);
  EXPECT_FALSE(machine.stateFinished());
  Find("Ball").SetPosition({9, 0, 0});
  Run(0.1f);
  EXPECT_TRUE(machine.stateFinished());
}

TEST_F(StateMachineTest, StopsWithItsObjectAndStartsAfreshAsDoesACopy) {
  StateMachine& machine = Load(R"(variables: {runs: 0}, states: {
      Start: {do: [Add: runs, Call: {target: ., method: Count, with: var(runs)}], on: {Off: Off}},
      Off: {do: [Deactivate: ., Call: {method: Count, with: 100}]}})");
  Step();
  machine.SendEvent("Off");
  // A machine that is switched off drops events. Were this one kept, the restarted machine would
  // go straight to Off again.
  machine.SendEvent("Off");
  EXPECT_EQ(machine.stateName(), "");
  machine.object().SetActive(true);
  Step();
  EXPECT_EQ(machine.stateName(), "Start");
  // The variables outlive the stop: runs is 1 at the first start and 2 at the second. The 100 is
  // missing because Deactivate ended the actions after it.
  EXPECT_EQ(count(), 1 + 2);

  Object& copy = Clone(machine.object());
  Step();
  // The copy takes over count 3 and runs 2, then starts by itself and adds 3. Its target "." means
  // the copy, so the original's count and variables stay as they were.
  EXPECT_EQ(copy.GetComponent<ScriptedCounter>()->count, 3 + 3);
  EXPECT_EQ(machine.GetComponent<ScriptedCounter>()->count, 3);
  EXPECT_EQ(machine.variables().Get<int>("runs"), 2);
}

TEST_F(StateMachineTest, AnEndlessLoopIsAnErrorNotAHang) {
  // Script loops within itself. Left and Right loop through each other: entering A sends Ball, and
  // Ball makes the other enter A anew, so neither machine shows a loop on its own.
  Load("states: {A: {then: B}, B: {then: A}}", R"(
- {name: Left, components: [StateMachine: {states: {A: {on: {Ball: A}, do: [Send: {event: Ball, to: /Right}]}}}]}
- {name: Right, components: [StateMachine: {states: {A: {on: {Ball: A}, do: [Send: {event: Ball, to: /Left}]}}}]})");
  Step(3);
  // Two errors over three steps: a loop is reported once, not again in each frame.
  EXPECT_THAT(TakeErrors(),
              ElementsAre(HasSubstr("round and round"), HasSubstr("round and round")));
  EXPECT_FALSE(Get<StateMachine>("Script").enabled());
}

TEST_F(StateMachineTest, MistakesAreFoundAtLoad) {
  for (const auto& [state, message] : std::initializer_list<std::pair<const char*, const char*>>{
           {"on: {Go: Nowhere}", "no state \"Nowhere\""},
           {"do: [Wiat: 1]", "no action \"Wiat\""},
           {"do: [ScriptedCounter]", "no action"},
           {"do: [Wait: {secs: 1}]", "no field \"secs\""},
           {"do: [Wait: {event: Lost}]", "no event or state \"Lost\""},
           {"do: [Send: {event: Lost, to: .}]", "event \"Lost\""},
           {"do: [Wait: var(delay)]", "no variable \"delay\""},
           {"do: [Wait: var(word)]", "wrong kind"},
           {"do: [Set: {variable: word, to: 3}]", "cannot hold"},
           {"do: [Call: Cuont]", "no method \"Cuont\""},
           {"do: [Call: {target: tag(Player), method: Cuont}]", "no method \"Cuont\""},
           {"do: [Call: {method: Count, with: many}]", "many"},
           {"do: [Call: {target: any(Nothing), method: Count}]", "no component \"Nothing\""},
           {"do: [Get: {field: Animator.speed, store: word}]", "has no \"Animator.speed\""},
           {"do: [Play: open]", "no Animation"},
           {"do: [WaitForTrigger]", "TriggerSensor"},
           {"do: [If: {equals: 1}]", "a condition needs"}}) {
    Restart();
    AddScene("Bad",
             SceneWith(fmt::format("variables: {{word: a}},\n  states: {{A: {{{}}}}}", state)));
    // No Step is taken, so a mistake has to show without its action ever running.
    EXPECT_FALSE(Scenes::Get().LoadNow("Bad")) << state;
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("Bad.yaml:3"), HasSubstr(message))));
  }
}

}  // namespace
}  // namespace lodestone
