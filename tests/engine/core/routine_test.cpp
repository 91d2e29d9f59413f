/*
 * Tests routines and timed calls: when they resume, what ends them, and who is released when they
 * end. The helpers below count through pointers to a test's locals, so a counter shows exactly how
 * far a routine got. They are nested in or awaited by one another to check that an end reaches
 * everything that depends on it. The last test checks that steady frames allocate no memory.
 */
#include "probe.h"
#include "support/allocations.h"

namespace lodestone {
namespace {

class Routines : public ProbeTest {
 protected:
  Routines() {
    // At 60 frames a second, a wait of 0.5 s is up on the 30th Step.
    frameTime = 1.0f / 60;
    LoadScene("objects: [{name: A, components: [Probe]}, {name: B, components: [Probe]}]");
    a = Get<Probe>("A");
    b = Get<Probe>("B");
  }

  Handle<Probe> a, b;
};

Routine CountFrames(int* frames) {
  for (;;) {
    // Counts before it waits, so the counter is already 1 when StartRoutine returns.
    ++*frames;
    co_await NextFrame();
  }
}

Routine Nest(Routine inner, int* finished) {
  co_await std::move(inner);
  ++*finished;
}

Routine Await(RoutineId other, int* finished) {
  co_await other;
  ++*finished;
}

Routine After(float seconds, std::function<void()> action, int* resumed) {
  co_await Seconds(seconds);
  action();
  co_await NextFrame();
  ++*resumed;
}

TEST_F(Routines, RunAtOnceAndResumeOnTheFrameTheirTimeIsUp) {
  int frames = 0;
  int finished = 0;
  a->StartRoutine(CountFrames(&frames));
  EXPECT_EQ(frames, 1);
  const RoutineId outer = a->StartRoutine(Nest(Nest(a->PingLater(0.5f), &finished), &finished));
  b->StartRoutine(Await(outer, &finished));
  Step(29);
  EXPECT_EQ(finished, 0);
  Step();
  // The inner Nest, the outer Nest and the waiter on b all finish in the same frame. The counter
  // is 31: one at the start and 30 frames.
  EXPECT_EQ(finished, 3);
  EXPECT_EQ(frames, 31);
  EXPECT_FALSE(outer.running());
}

TEST_F(Routines, EndWithTheirObjectOrWhenStoppedAndReleaseTheirWaiters) {
  struct Case {
    const char* name;
    std::function<void()> action;
    bool ends;
  };
  const Case kCases[] = {
      {"disabled", [&] { a->SetEnabled(false); }, false},
      {"another name", [&] { a->StopRoutine("Other"); }, false},
      {"by name", [&] { a->StopRoutine("Task"); }, true},
      {"all", [&] { a->StopAllRoutines(); }, true},
      {"deactivated", [&] { a->object().SetActive(false); }, true},
      {"destroyed", [&] { DestroyImmediate(&a->object()); }, true},
  };
  for (const auto& [name, action, ends] : kCases) {
    for (const bool fromInside : {false, true}) {
      SCOPED_TRACE(testing::Message() << name << (fromInside ? ", from inside" : ""));
      // A new owner each round, as some of the actions destroy it.
      a = Object::Create("Owner").AddComponent<Probe>();
      int resumed = 0;
      int released = 0;
      // From inside, the action runs within the very routine it is to end, after its first wait.
      const auto inside = fromInside ? action : [] {};
      const RoutineId task = a->StartRoutine("Task", Nest(After(0, inside, &resumed), &resumed));
      b->StartRoutine(Await(task, &released));
      if (!fromInside) action();
      Step(3);
      // If the task ends, neither After nor Nest gets to its increment; otherwise both do. The
      // waiter on b is released in either case.
      EXPECT_EQ(resumed, ends ? 0 : 2);
      EXPECT_EQ(released, 1);
    }
  }
}

TEST_F(Routines, DoNotStartOnAnInactiveObjectAndEndAtAMissingReference) {
  int count = 0;
  a->object().SetActive(false);
  EXPECT_FALSE(a->StartRoutine(CountFrames(&count)).running());
  // b->other was never set, so the action fails. That ends the enclosing Nest too, and count stays
  // 0 with one error.
  b->StartRoutine(Nest(After(
                           0, [&] { b->other->Ping(); }, &count),
                       &count));
  Step(3);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(Routines, TimedCallsRepeatOutlastDeactivationAndCanBeCancelled) {
  const auto pings = [](const char* call) { return std::ranges::count(Probe::calls, call); };
  a->CallEvery("Ping", 0.5f, 0.25f);
  a->object().SetActive(false);
  b->CallAfter("Ping", 0.5f);
  Destroy(b);
  Run(1);
  // First after 0.5 s and then every 0.25 s: calls at 0.5, 0.75 and 1 make three in a second,
  // although A is inactive.
  EXPECT_EQ(pings("A.Ping"), 3);
  a->CancelCalls("Ping");
  EXPECT_FALSE(a->IsCallPending("Ping"));
  Run(1);
  EXPECT_EQ(pings("A.Ping"), 3);
  EXPECT_EQ(pings("B.Ping"), 0);
}

class Blinker final : public Component {
  void Update() override { object().Rotate(Euler(0, 1, 0)); }
};

// Uses the plain fixture and Blinker because a Probe builds strings for its log, which would
// allocate.
TEST_F(EngineTest, SteadyFrameAllocatesNothing) {
  Object& lamp = Object::Create("Lamp");
  lamp.AddComponent<Blinker>();
  int frames = 0;
  Object::Create("Counter").AddComponent<Blinker>().StartRoutine(CountFrames(&frames));
  const auto blink = [&] {
    for (int i = 0; i < 10; ++i) {
      lamp.SetActive(i % 2);
      Step();
    }
  };
  // A first run lets buffers grow to their lasting size, so just the second is measured.
  blink();
  const size_t before = AllocationCount();
  blink();
  EXPECT_EQ(AllocationCount(), before);
  // One at the start and 20 frames, which shows that the routine kept running while allocations
  // were counted.
  EXPECT_EQ(frames, 21);
}

}  // namespace
}  // namespace lodestone
