/*
 * Checks how text and values reach components through their descriptions: fields read from YAML,
 * methods called by name, and references carried over to a copy. Most tests load a scene, trigger
 * a call through SendMessage, an EventList or a StateMachine, and then read the probe's fields or
 * its log. The recurring question is which method, on which component, accepts a given argument,
 * and whether a refusal is silent or an error.
 */
#include "engine/content/template.h"
#include "engine/fsm/state_machine.h"
#include "probe.h"

namespace lodestone {
namespace {

using Reflection = ProbeTest;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;

TEST_F(Reflection, ReadsEveryKindOfField) {
  LoadScene(R"(objects:
    - name: A
      components:
        - Probe:
            count: -3
            mode: [kLow, kHigh]
            color: "#ff800040"
            other: "../B:Probe[1]"
            stops: [{at: Child}, {at: /B, wait: 2.5}]
            mask: {except: [Player, 0]}
            curve: [[0, 0], [1, 2], [3, 0, 0]]
      children: [{name: Child}]
    - {name: B, components: [Probe, Probe: {label: second}]})");
  const Probe& probe = Get<Probe>("A");
  EXPECT_EQ(probe.count, -3);
  // Speed is not in the file and keeps its default.
  EXPECT_EQ(probe.speed, 1);
  // A list of names is combined bit by bit: kLow 1 | kHigh 4 = 5, a value that has no name of its
  // own.
  EXPECT_EQ(static_cast<int>(probe.mode), 5);
  // The digits are read in pairs: ff is 255, 80 is 128, 00 is 0, and the last pair, 40, is an
  // alpha of 64.
  EXPECT_EQ(probe.color, (Color{1, 128 / 255.0f, 0, 64 / 255.0f}));
  // The number in brackets counts from 0, so Probe[1] is B's second probe.
  EXPECT_EQ(probe.other->label, "second");
  ASSERT_EQ(probe.stops.size(), 2u);
  EXPECT_EQ(probe.stops[0].at, &Find("Child"));
  EXPECT_EQ(probe.stops[1].wait, 2.5f);
  // "except" gives all bits but those listed. A layer may be written by name or number: Player is
  // bit 14, and 0 is bit 0.
  EXPECT_EQ(probe.mask.bits, ~(1u << 14 | 1u));
  // Outside its keys the curve holds the end values. At 0.25 the line from 0 to 2 gives 0.5. At 2
  // a straight line would give 1, but the last key has a slope of 0: a cubic Hermite leaving at -1
  // and arriving at 0 gives 1 - 0.125 * 2 = 0.75.
  const std::pair<float, float> kSamples[] = {{-1, 0}, {0.25f, 0.5f}, {2, 0.75f}, {9, 0}};
  for (const auto& [time, value] : kSamples) EXPECT_FLOAT_EQ(probe.curve.Evaluate(time), value);
}

TEST_F(Reflection, MessagesReachEveryComponentThatHasTheMethod) {
  LoadScene("objects: [{name: A, components: [Probe, Probe: {enabled: false}]}]");
  Object& object = Find("A");
  // The float 2.0 is converted to the int that Add takes, and the disabled probe must receive it
  // too.
  EXPECT_TRUE(object.SendMessage("Add", 2.0f));
  EXPECT_TRUE(object.SendMessage("Follow", ToValue(&object)));
  for (const Probe* probe : object.GetComponents<Probe>()) {
    EXPECT_EQ(probe->count, 2);
    EXPECT_EQ(probe->target, &object);
  }
  EXPECT_FALSE(object.SendMessage("Jump"));
  EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "a message may go unheard";
  // An unknown method is an error only when the sender asks for a receiver.
  object.SendMessage("Jump", {}, Receiver::kRequired);
  EXPECT_EQ(TakeErrors().size(), 1u);
  // A method of that name that takes something else is a mistake, not a message for others.
  EXPECT_FALSE(object.SendMessage("Add", std::string("two")));
  EXPECT_FALSE(object.SendMessage("Follow"));
  EXPECT_THAT(TakeErrors(),
              ElementsAre(HasSubstr("\"Add\" with (text)"), HasSubstr("\"Follow\" with ()")));

  // The message starts the routine on both probes, and it can be stopped by the method's name.
  // Stopping it on one leaves a single Ping, logged as A.Ping since neither probe has a label.
  object.SendMessage("PingLater", 0.0f);
  Get<Probe>("A").StopRoutine("PingLater");
  Step();
  EXPECT_EQ(std::ranges::count(Probe::calls, "A.Ping"), 1);
}

TEST_F(Reflection, SameNamedMethodsAreToldApartByTheTypesOfTheirArguments) {
  // Written arguments are tried on the forms that take text last; values go to the form that
  // they suit best, exactly before after a conversion, and then to the first listed.
  LoadScene(R"(objects:
    - name: A
      components:
        - Probe:
            onUse:
              - {target: ., call: Pick, with: 3}
              - {target: ., call: Pick, with: 2.5}
              - {target: ., call: Pick, with: Child}
              - {target: ., call: Pick, with: nowhere}
        - StateMachine:
            variables: {word: far, count: 7, place: {object: Child}, spot: [1, 2, 3]}
            states:
              Idle: {on: {Go: Calling}}
              Calling:
                steps:
                  - Call: {method: Pick, with: var(word)}
                  - Call: {method: Pick, with: var(count)}
                  - Call: {method: Pick, with: var(place)}
                  - Call: {method: Pick, with: var(spot)}
      children: [{name: Child}]
    - name: B
      components:
        - Probe
        - StateMachine:
            variables: {count: 7, spot: [1, 2, 3]}
            states:
              Idle: {on: {Go: Setting}}
              Setting:
                steps:
                  - Set: {field: Probe.Pick(), to: var(count)}
                  - Set: {field: Probe.Pick(), to: var(spot)})");
  Object& object = Find("A");
  Calls();
  Get<Probe>("A").onUse.Invoke();
  // Nothing is named "nowhere", so that argument fits neither a number nor an object and ends up
  // as text.
  EXPECT_EQ(Calls(), "A.Pick(int 3) A.Pick(float 2.5) A.Pick(object Child) A.Pick(text nowhere)");

  // Values already have a type, so no text is parsed here. The bool has no form of its own and is
  // converted for the int form.
  const std::pair<Value, const char*> kMessages[] = {
      {3, "int 3"},
      {1.5f, "float 1.5"},
      {true, "int 1"},
      {ToValue(&object), "object A"},
      {std::string("word"), "text word"},
  };
  for (const auto& [argument, form] : kMessages) {
    EXPECT_TRUE(object.SendMessage("Pick", argument));
    EXPECT_EQ(Calls(), fmt::format("A.Pick({})", form));
  }
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());

  // Both machines wait in Idle until Go. A calls Pick as a method and B sets it as a field, and
  // the two ways must choose the same form.
  Get<StateMachine>("A").SendEvent("Go");
  Get<StateMachine>("B").SendEvent("Go");
  Step(3);
  // The frames also log Update and the like, so everything but Pick is dropped before comparing.
  std::erase_if(Probe::calls,
                [](const std::string& call) { return call.find("Pick") == std::string::npos; });
  EXPECT_EQ(Calls(), "A.Pick(text far) A.Pick(int 7) A.Pick(object Child) B.Pick(int 7)");
  // No form takes a Vec3, so each machine reports its last step, with the file and line where it
  // was written.
  EXPECT_THAT(
      TakeErrors(),
      ElementsAre(
          MatchesRegex(".*scenes/Test.yaml:[0-9]+.*nothing answers \"Pick\" with \\(Vec3\\)"),
          MatchesRegex(".*scenes/Test.yaml:[0-9]+.*no method of \"Pick\" takes \\(Vec3\\)")));
}

/// Has a method of the probe's name that takes something else.
class Tally final : public Component {
 public:
  // Shares the name Add with Probe but wants an object, so a call by name alone could not tell the
  // two apart.
  static void Describe(Type<Tally>& type) { type.Method("Add", &Tally::Add); }
  void Add(Object& /*counted*/) { ++added; }
  int added = 0;
};
LODESTONE_REGISTER(Tally);

TEST_F(Reflection, AnObjectsCallGoesToTheComponentsThatCanTakeIt) {
  LoadScene(R"(objects:
    - name: A
      components:
        - Tally
        - Probe: {onUse: [{target: ., call: Add, with: 3}, {target: ., call: Add, with: .}]})");
  Get<Probe>("A").onUse.Invoke();
  // The 3 suits only the probe's Add and the "." only Tally's. Each call must skip the component
  // that cannot take it, without an error and whatever the order in the list.
  EXPECT_EQ(Get<Probe>("A").count, 3);
  EXPECT_EQ(Get<Tally>("A").added, 1);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(Reflection, CopiesLeadToThemselvesInsideAndToTheOriginalsOutside) {
  LoadScene(R"(objects:
    - name: A
      components:
        - Probe:
            target: /Outside
            stops: [{at: Lamp}]
            onUse:
              - {target: Lamp, call: SetActive, with: true}
              - {target: Lamp, call: Add, with: 4}
              - {target: "/Outside:Probe", call: Follow, with: .}
      children: [{name: Lamp, active: false, components: [Probe]}]
    - {name: Outside, components: [Probe]})");
  // Changed after loading, so 9 in the copy shows that present values are copied, not those in the
  // file.
  Get<Probe>("A").count = 9;
  Calls();
  Object& copy = Clone(Find("A"), {1, 2, 3}, kIdentity);
  // Lamp is inactive in the copy as well, so its probe does not wake yet.
  EXPECT_EQ(Calls(), "A.Awake A.OnEnable");
  Probe& probe = *copy.GetComponent<Probe>();
  EXPECT_EQ(probe.count, 9);
  // Outside is not part of the copied tree, so the reference stays as it was, while the stop at
  // Lamp must lead to the copy's own Lamp.
  EXPECT_EQ(probe.target, &Find("Outside"));
  EXPECT_EQ(probe.stops[0].at, copy.Find("Lamp"));

  // Runs the copy's events: the first two must act on its own Lamp. The third calls the shared
  // Outside, but its argument "." has to mean the copy.
  probe.onUse.Invoke();
  EXPECT_TRUE(copy.Find("Lamp")->activeSelf());
  EXPECT_EQ(copy.Find("Lamp")->GetComponent<Probe>()->count, 4);
  EXPECT_EQ(Get<Probe>("Outside").target, &copy);
  EXPECT_FALSE(Find("A/Lamp").activeSelf());
}

}  // namespace
}  // namespace lodestone
