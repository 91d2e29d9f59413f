/*
 * Checks the Animation and Animator components on small scenes written as text: load one, step a
 * number of frames, then read the pose and what was called. Clips move the Leaf, a child of the
 * Door, while the AnimatedProbe on the Door records their events and takes their values. Both
 * fixtures use a frame of 1/16 second, so 16 steps make a second, and the expected numbers follow
 * from that.
 */
#include "engine/animation/animation.h"

#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "support/engine_test.h"

namespace lodestone {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Registered under its name so that tracks can address its field and methods, and events can call
// Mark. The marks are kept in the order of the calls, which lets a test check the order of events
// as well as their number.
class AnimatedProbe final : public Component {
 public:
  static void Describe(Type<AnimatedProbe>& type) {
    type.Field("tint", &AnimatedProbe::tint);
    type.Method("Mark", &AnimatedProbe::Mark);
    type.Method("SetNamed", &AnimatedProbe::SetNamed);
  }
  void Mark(int mark) { marks.push_back(mark); }
  void SetNamed(std::string_view name, float value) { named = {std::string(name), value}; }

  Color tint;
  std::vector<int> marks;
  std::pair<std::string, float> named;
};
LODESTONE_REGISTER(AnimatedProbe);

class AnimationTest : public EngineTest {
 protected:
  AnimationTest() { frameTime = 1.0f / 16; }  // Exact in binary, so keys fall on frames.

  // The text becomes one more entry in the Door's component map, beside the probe.
  void Load(const std::string& component) {
    LoadScene("objects:\n- {name: Door, children: [{name: Leaf}], components: [AnimatedProbe, {" +
              component + "}]}");
  }
  /// The leaf rises by 1 in a second, with marks at the start, the middle and the end.
  Animation& LoadRise(const std::string& wrap) {
    // The middle event is listed last on purpose of the check: marks must follow the events'
    // times, not their order in the text.
    Load("Animation: {clip: {name: rise, wrap: " + wrap + R"(,
        tracks: {Leaf: {position.y: {0: 0, 1: 1}}},
        events: [{time: 0, call: Mark, with: 0}, {time: 1, call: Mark, with: 2},
                 {time: 0.5, call: Mark, with: 1}]}})");
    return Get<Animation>("Door");
  }
  static float Height() { return Find("Leaf").localPosition().y; }
  static AnimatedProbe& probe() { return Get<AnimatedProbe>("Door"); }
};

TEST_F(AnimationTest, EachWrapModeTreatsTheEndsInItsOwnWay) {
  struct Case {
    const char* wrap;
    float start, speed;
    bool playing;
    float time, height;
    std::vector<int> marks;
  };
  // A finished "once" goes back to time 0 but leaves the leaf at the end it reached, while "hold"
  // stays at 1 and counts as playing. The start of 5 is brought back to the clip's end; from 5
  // itself, 1.75 seconds backwards would reach no event. A loop's time runs on unwrapped: 1.75
  // gives height 0.75, and the marks start over after 2. Backwards from 0.75 to -1 it passes 1 and
  // 0, then 2, 1 and 0 of the next round.
  for (const Case& c :
       {Case{"once", 0, 1, false, 0, 1, {0, 1, 2}}, Case{"once", 1, -1, false, 0, 0, {2, 1, 0}},
        Case{"once", 5, -1, false, 0, 0, {2, 1, 0}}, Case{"once", 0.25f, 0, true, 0.25f, 0.25f, {}},
        Case{"hold", 0, 1, true, 1, 1, {0, 1, 2}},
        Case{"loop", 0, 1, true, 1.75f, 0.75f, {0, 1, 2, 0, 1}},
        Case{"loop", 0.75f, -1, true, -1, 0, {1, 0, 2, 1, 0}}}) {
    SCOPED_TRACE(fmt::format("{} from {} at {}", c.wrap, c.start, c.speed));
    Restart();
    Animation& animation = LoadRise(c.wrap);
    AnimationState& state = *animation.State("rise");
    state.time = c.start;
    state.speed = c.speed;
    ASSERT_TRUE(animation.Play());
    // 28 frames of 1/16 make 1.75 seconds, enough to run past one end and well into a second
    // round.
    Step(28);
    EXPECT_EQ(animation.isPlaying(), c.playing);
    EXPECT_EQ(state.time, c.time);
    EXPECT_EQ(Height(), c.height);
    EXPECT_EQ(probe().marks, c.marks);
  }
}

TEST_F(AnimationTest, TurnsRoundWhereItStandsAndPausesWhileDisabled) {
  Animation& animation = LoadRise("once");
  EXPECT_FALSE(animation.Play("fall"));
  animation.Play();
  Step(8);
  animation.SetEnabled(false);
  Step(4);
  // The 8 frames before the pause brought it to 0.5; the 4 while disabled add nothing.
  EXPECT_EQ(Height(), 0.5f);
  animation.SetEnabled(true);
  animation.defaultState()->speed = -1;
  // Play goes on from the present time instead of rewinding: 0.5 less 4/16 gives 0.25.
  animation.Play();
  Step(4);
  EXPECT_EQ(Height(), 0.25f);
}

TEST_F(AnimationTest, TracksDriveTransformsFieldsAndMethods) {
  Load(R"(Animation: {playAutomatically: true, clip: {tracks: {
      .: {AnimatedProbe.tint: {0: "#000000", 2: "#ffffff"}, AnimatedProbe.SetNamed(_Glow): {0: 0, 2: 8}},
      Leaf: {rotation.x: {0: 0, 2: 240}, scale: {0: 1, 2: 5, ease: in}, active: {0: true, 0.9: false}}}}})");
  // One second, half way through the two-second tracks.
  Step(16);
  EXPECT_FLOAT_EQ(probe().tint.g, 0.5f);
  EXPECT_EQ(probe().named, std::pair(std::string("_Glow"), 4.0f));
  // Half of 240 degrees as a plain angle. Blending the end rotations the short way would give -60
  // instead.
  EXPECT_LT(Angle(Find("Leaf").localRotation(), Euler(120, 0, 0)), 0.5f);
  // From 1 to 5 a straight line would be at 3 by now; easing in has covered a quarter of the way.
  EXPECT_EQ(Find("Leaf").localScale(), Vec3(2));
  // The key at 0.9 has switched the leaf off, yet its other tracks were still applied.
  EXPECT_FALSE(Find("Leaf").activeSelf());
}

TEST_F(AnimationTest, MistakesAreReportedWithTheirPlace) {
  for (const auto& [component, message] :
       std::initializer_list<std::pair<const char*, const char*>>{
           {"Animation: {clip: {tracks: {Leaf: {position.w: {0: 0}}}}}", "no axis"},
           {"Animation: {clip: {tracks: {Leaf: {AnimatedProbe.tnit: {0: 0}}}}}", "no field"},
           {"Animation: {clip: {tracks: {Leaf: {scale: {1: 0, 0.5: 1}}}}}", "must rise"},
           {"Animation: {clip: {events: [{time: 0, call: Makr}]}}", "Makr"},
           {"Animation: {playAutomatically: true, clip: {tracks: {Lef: {scale: {0: 1}}}}}", "Lef"},
           {"Animator: {controller: {states: {A: {transitions: [{to: B}]}}}}", "no state"},
           {"Animator: {controller: {states: {A: {transitions: [{to: A, when: Go}]}}}}", "Go"}}) {
    Restart();
    // The whole object stands on the second line of the text, which is the line the errors must
    // name. Doubled braces come out of the format as single ones.
    AddScene("Bad", fmt::format("objects:\n- {{name: Door, components: [{{{}}}]}}", component));
    Scenes::Get().LoadNow("Bad");
    Step(2);
    // A single matcher in ElementsAre also demands that each mistake is reported just once.
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("Bad.yaml:2"), HasSubstr(message))));
  }
}

class AnimatorTest : public AnimationTest {
 protected:
  Animator& LoadLift() {
    // Rest leads to Rise only with both the trigger and a Pace above 0. Rise runs at the speed of
    // Pace and blends back over half a second. Held takes its place in the clip from Level instead
    // of the clock, and can be entered from any state while Manual is set.
    Load(R"(Animator: {controller: {
        parameters: {Go: trigger, Pace: float, Manual: bool, Level: float},
        states: {
          Rest: {transitions: [{to: Rise, when: [Go, Pace > 0]}]},
          Rise: {speed: Pace, transitions: [{to: Rest, blend: 0.5}],
                 clip: {tracks: {Leaf: {position.y: {0: 0, 2: 4}}},
                        events: [{time: 1, call: Mark, with: 7}]}},
          Held: {time: Level, transitions: [{to: Rest, when: not Manual}],
                 clip: {tracks: {Leaf: {position.y: {0: 0, 1: 10}}}}}},
        any: [{to: Held, when: Manual}]}})");
    return Get<Animator>("Door");
  }
};

TEST_F(AnimatorTest, ATriggerWaitsForItsTransitionAndThePoseBlendsBack) {
  Animator& animator = LoadLift();
  animator.SetTrigger("Go");
  // Pace is still 0, so the trigger must stay set without being used up.
  Step(4);
  EXPECT_TRUE(animator.IsInState("Rest"));

  animator.SetFloat("Pace", 2);
  // Half a second at speed 2 is one second of the clip: height 2 of 4, and the event at 1 is
  // reached.
  Step(8);
  EXPECT_FALSE(animator.GetBool("Go"));
  EXPECT_EQ(Height(), 2);
  animator.speed = 0;
  Step(8);
  EXPECT_EQ(animator.normalizedTime(), 0.5f);

  animator.speed = 1;
  // 8 frames play the clip's other second, and 4 are half of the blend, so the leaf is half way
  // from 4 to 0.
  Step(8 + 4);
  EXPECT_TRUE(animator.IsInState("Rest"));
  EXPECT_EQ(Height(), 2) << "half way back to where the scene had it";
  Step(4);
  EXPECT_EQ(Height(), 0);
  EXPECT_THAT(probe().marks, ElementsAre(7));
}

TEST_F(AnimatorTest, CanBePositionedByCodeOrByAParameterAndReset) {
  Animator& animator = LoadLift();
  animator.SetFloat("Pace", 1);
  EXPECT_FALSE(animator.Play("Fall", 0));
  // The place is a share of the clip: 0.75 of 2 seconds is 1.5, which is height 3. The next frame
  // shows just that place, and the event at 1 that was jumped over does not fire.
  ASSERT_TRUE(animator.Play(Animator::Hash("Rise"), 0.75f));
  Step();
  EXPECT_EQ(Height(), 3);
  EXPECT_TRUE(probe().marks.empty());

  animator.SetBool("Manual", true);
  animator.SetFloat("Level", 0.25f);
  // Level 0.25 on a track from 0 to 10 gives 2.5, however many frames pass.
  Step(3);
  EXPECT_EQ(Height(), 2.5f);
  animator.speed = 0;
  animator.SetFloat("Level", 0.75f);
  Step(3);
  EXPECT_EQ(Height(), 2.5f) << "held, it followed the parameter";
  animator.speed = 1;
  Step();
  EXPECT_EQ(Height(), 7.5f);

  // Brings back the first state, the parameters' starting values and the pose, with no further
  // step.
  animator.Reset();
  EXPECT_EQ(animator.stateHash(), Animator::Hash("Rest"));
  EXPECT_EQ(animator.GetFloat("Pace"), 0);
  EXPECT_EQ(Height(), 0);
}

}  // namespace
}  // namespace lodestone
