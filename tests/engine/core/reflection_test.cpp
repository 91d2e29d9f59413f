#include "engine/content/template.h"
#include "probe.h"

namespace lodestone {
namespace {

using Reflection = ProbeTest;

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
  EXPECT_EQ(probe.speed, 1);
  EXPECT_EQ(static_cast<int>(probe.mode), 5);
  EXPECT_EQ(probe.color, (Color{1, 128 / 255.0f, 0, 64 / 255.0f}));
  EXPECT_EQ(probe.other->label, "second");
  ASSERT_EQ(probe.stops.size(), 2u);
  EXPECT_EQ(probe.stops[0].at, &Find("Child"));
  EXPECT_EQ(probe.stops[1].wait, 2.5f);
  EXPECT_EQ(probe.mask.bits, ~(1u << 14 | 1u));
  const std::pair<float, float> kSamples[] = {{-1, 0}, {0.25f, 0.5f}, {2, 0.75f}, {9, 0}};
  for (const auto& [time, value] : kSamples) EXPECT_FLOAT_EQ(probe.curve.Evaluate(time), value);
}

TEST_F(Reflection, MessagesReachEveryComponentThatHasTheMethod) {
  LoadScene("objects: [{name: A, components: [Probe, Probe: {enabled: false}]}]");
  Object& object = Find("A");
  EXPECT_TRUE(object.SendMessage("Add", 2.0f));
  EXPECT_TRUE(object.SendMessage("Follow", ToValue(&object)));
  for (const Probe* probe : object.GetComponents<Probe>()) {
    EXPECT_EQ(probe->count, 2);
    EXPECT_EQ(probe->target, &object);
  }
  EXPECT_FALSE(object.SendMessage("Add", std::string("two")));
  EXPECT_FALSE(object.SendMessage("Follow", Handle<Entity>()));
  EXPECT_FALSE(object.SendMessage("Jump"));
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  object.SendMessage("Jump", {}, Receiver::kRequired);
  EXPECT_EQ(TakeErrors().size(), 1u);

  object.SendMessage("PingLater", 0.0f);
  Get<Probe>("A").StopRoutine("PingLater");
  Step();
  EXPECT_EQ(std::ranges::count(Probe::calls, "A.Ping"), 1);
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
  Get<Probe>("A").count = 9;
  Calls();
  Object& copy = Clone(Find("A"), {1, 2, 3}, kIdentity);
  EXPECT_EQ(Calls(), "A.Awake A.OnEnable");
  Probe& probe = *copy.GetComponent<Probe>();
  EXPECT_EQ(probe.count, 9);
  EXPECT_EQ(probe.target, &Find("Outside"));
  EXPECT_EQ(probe.stops[0].at, copy.Find("Lamp"));

  probe.onUse.Invoke();
  EXPECT_TRUE(copy.Find("Lamp")->activeSelf());
  EXPECT_EQ(copy.Find("Lamp")->GetComponent<Probe>()->count, 4);
  EXPECT_EQ(Get<Probe>("Outside").target, &copy);
  EXPECT_FALSE(Find("A/Lamp").activeSelf());
}

}  // namespace
}  // namespace lodestone
