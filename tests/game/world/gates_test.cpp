/*
 * Runs one set of tests over two kinds of gate, worked by a pressure plate, by messages or by
 * direct calls, and adds a few tests for one kind alone. The fixture turns the position of the
 * moving part into a fraction from 0 for closed to 1 for open, so the same checks serve both
 * kinds. Time passes only when a test runs frames, so each action is followed by a wait before its
 * result is read.
 */
#include <gmock/gmock.h>

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/fsm/state_machine.h"
#include "engine/physics/physics.h"
#include "game/audio/gvr_audio_source.h"
#include "game/framework/check_point.h"
#include "game/world/gates/gate.h"
#include "game/world/gates/gate_with_track.h"
#include "game/world/gates/pressure_plate.h"
#include "support/game_test.h"

namespace lodestone {
namespace {

// What the shared tests need to know about a kind of gate. The file name goes into the level text,
// and the positions have to agree with that template.
struct GateKind {
  const char* name;
  const char* file;
  /// The part that moves, and its way from closed to open.
  const char* mover;
  // Both are in the local space of the mover's parent, and travel is the whole way and not just a
  // direction.
  Vec3 closed, travel;
  /// Where a crate is in the way of the closing gate.
  Vec3 inTheWay;
};
// GoogleTest calls this to show the parameter in its messages. It is found through the type's
// namespace, so it has to stay in the same one.
void PrintTo(const GateKind& kind, std::ostream* out) { *out << kind.name; }

// These repeat positions from the level text in Build and have to change along with it.
const Vec3 kPlate{0, 0, 3};
const Vec3 kBesidePlate{-3, 0, 3};
const Vec3 kAbovePlate{0, 0.8f, 3};
const Vec3 kStore{10, 0.5f, 0};
/// Longer than either gate takes from end to end.
constexpr float kTravelTime = 3.5f;

class GateTest : public GameTest, public testing::WithParamInterface<GateKind> {
 protected:
  // The text is a format string, so literal braces are doubled and the single pair takes the
  // template's file name. The Script turns the plate's OnPress and OnRelease into the states Down
  // and Up, which PlateState reads.
  void Build() {
    StartLevel(fmt::format(R"(
- template: templates/world/pressure_plate.yaml
  name: Plate
  position: [0, 0, 3]
  with: {{target: /Gate, fsm: /Script}}
- template: templates/world/{}
  name: Gate
  position: [0, 0, 8]
  with: {{button: /Plate/Body, playerTrigger: /Plate/Body/PlayerTrigger}}
- {{template: templates/artifact/telekinesis_object.yaml, name: Weight, position: [10, 0.5, 0]}}
- {{template: templates/artifact/telekinesis_object.yaml, name: Crate, position: [10, 0.5, 4]}}
- name: Script
  components: [{{StateMachine: {{states: {{Up: {{on: {{OnPress: Down}}}}, Down: {{on: {{OnRelease: Up}}}}}}}}}}]
- template: templates/framework/checkpoint.yaml
  name: Save
  position: [-30, 0, 0]
  with: {{objects: [/Gate]}}
)",
                           GetParam().file));
  }

  static GateBase& gate() { return Get<GateBase>("Gate"); }
  static float Openness() {
    const GateKind& kind = GetParam();
    // Projects the way covered onto the whole way. A door raised by 1.75 out of 3.5 gives 1.75 *
    // 3.5 / 12.25 = 0.5. Movement across the travel does not count.
    return Dot(Find(kind.mover).localPosition() - kind.closed, kind.travel) /
           LengthSquared(kind.travel);
  }
  // Lets time pass before it reads, so calling it twice and comparing the results tells whether
  // the gate has come to rest.
  float OpennessAtRest() {
    Run(kTravelTime);
    return Openness();
  }
  static std::string_view PlateState() { return Get<StateMachine>("Script").stateName(); }
  static bool Grinding() {
    // The sound may come from a source on any part of the gate, and just the travel loop counts;
    // an opening or closing sound does not.
    return std::ranges::any_of(
        Find("Gate").GetComponentsInChildren<GvrAudioSource>(),
        [](const GvrAudioSource* s) { return s->isPlaying() && gate().gateLoopClip == s->clip(); });
  }
};

auto Open() { return testing::Gt(0.98f); }
auto Closed() { return testing::FloatNear(0, 1e-3f); }

TEST_P(GateTest, ThePlayerHoldsItOpenByStandingOnThePlate) {
  Build();
  ASSERT_TRUE(pilot.WalkTo(kPlate));
  Run(0.5f);
  EXPECT_EQ(PlateState(), "Down");
  EXPECT_TRUE(Grinding());
  EXPECT_THAT(OpennessAtRest(), Open());
  EXPECT_FALSE(Grinding());
  EXPECT_LT(Find("Plate/Body/Slab").localPosition().y, 0.001f);

  ASSERT_TRUE(pilot.WalkTo(kBesidePlate));
  EXPECT_EQ(PlateState(), "Up");
  EXPECT_THAT(OpennessAtRest(), Closed());
  EXPECT_FALSE(Grinding());
  EXPECT_FALSE(pilot.WalkTo({0, 0, 14}, 8));
}

TEST_P(GateTest, AnObjectHoldsItOpenWhateverThePlayerDoesUntilAnyObjectLeaves) {
  Build();
  // Lies toward a corner of the plate, which leaves room for the player to walk across it on the
  // other side.
  Find("Weight").SetPosition(kAbovePlate + Vec3(0.9f, 0, 0.9f));
  EXPECT_THAT(OpennessAtRest(), Open());
  ASSERT_TRUE(pilot.WalkTo(kPlate - kRight * 0.4f));
  ASSERT_TRUE(pilot.WalkTo({-0.4f, 0, 11}));
  EXPECT_THAT(OpennessAtRest(), Open());

  // A second object is put on the plate and taken off again. That alone closes the gate, although
  // Weight has not been moved.
  Find("Crate").SetPosition(kAbovePlate - Vec3(0.4f, 0, 0.4f));
  Run(1);
  Find("Crate").SetPosition(kStore);
  EXPECT_THAT(OpennessAtRest(), Closed());

  // On this layer the crate is not noticed by the plate, so the gate stays closed.
  Find("Crate").SetLayer(LayerNamed("Ignore Raycast"));
  Find("Crate").SetPosition(kAbovePlate - Vec3(0.4f, 0, 0.4f));
  EXPECT_THAT(OpennessAtRest(), Closed());
}

TEST_P(GateTest, AnObjectInTheWayStopsItUntilItIsTakenOut) {
  Build();
  gate().Trigger();
  Run(kTravelTime);
  Find("Crate").SetPosition(GetParam().inTheWay);
  gate().UnTrigger();
  const float ajar = OpennessAtRest();
  EXPECT_GT(ajar, 0.25f);
  // Exact equality after another full travel time: the gate stands still and does not creep
  // against the crate.
  EXPECT_EQ(OpennessAtRest(), ajar);
  EXPECT_LT(Distance(Find("Crate").position(), GetParam().inTheWay), 0.05f);

  // No second UnTrigger is sent. The gate remembers that it was closing and goes on once the way
  // is free.
  Find("Crate").SetPosition(kStore + kUp * 2.0f);
  EXPECT_THAT(OpennessAtRest(), Closed());
  EXPECT_FALSE(Grinding());
}

TEST_P(GateTest, StoppedWhileOpeningItGoesOnOnlyIfAPlateIsHeld) {
  for (const bool held : {true, false}) {
    Restart();
    Build();
    // Two ways to start the opening: a weight that goes on pressing the plate, or a single call
    // with nothing on the plate.
    held ? Find("Weight").SetPosition(kAbovePlate) : gate().Trigger();
    Run(1.2f);
    // The sensor moves with the gate, so the crate is put wherever it is at this moment.
    Find("Crate").SetPosition(
        Find(GetParam().mover).Find("Sensor")->GetComponent<Collider>()->bounds().center());
    Step(2);
    const float stopped = Openness();
    Find("Crate").SetPosition(kStore + kUp * 2.0f);
    // With the plate held the gate opens fully. Without it the gate stays where it was stopped, to
    // within rounding. The explicit Matcher gives both branches a common type.
    EXPECT_THAT(OpennessAtRest(),
                held ? testing::Matcher<float>(Open()) : testing::FloatEq(stopped));
  }
}

TEST_P(GateTest, ItTurnsRoundWhereItStandsAndCanBeLocked) {
  Build();
  gate().Trigger();
  Run(1);
  const float partway = Openness();
  gate().UnTrigger();
  Step();
  // One frame after the order the gate has moved back, but by less than 2 percent of its way. It
  // turns from where it is and does not jump to the open end first.
  EXPECT_THAT(partway - Openness(), testing::AllOf(testing::Gt(0), testing::Lt(0.02f)));
  EXPECT_THAT(OpennessAtRest(), Closed());
  EXPECT_FALSE(Grinding());

  gate().Trigger();
  // Setting it open also locks it, so the UnTrigger that follows has no effect.
  gate().SetOpen(true);
  gate().UnTrigger();
  EXPECT_THAT(OpennessAtRest(), Open());
}

TEST_P(GateTest, ItComesBackAsItWasSavedAfterADeathAndInANewProcess) {
  const struct {
    const char* state;
    /// Messages sent in turn, each followed by a wait.
    std::vector<std::pair<const char*, float>> history;
    // Where the gate has to end up after a restore. One saved on its way still finishes that
    // movement, so "opening" counts as open and "closing" as closed.
    bool open;
  } cases[] = {
      {"untouched", {}, false},
      {"open", {{"Trigger", kTravelTime}}, true},
      {"closed again", {{"Trigger", kTravelTime}, {"UnTrigger", kTravelTime}}, false},
      {"opening", {{"Trigger", 1}}, true},
      {"closing", {{"Trigger", kTravelTime}, {"UnTrigger", 1}}, false},
  };
  for (const auto& [state, history, open] : cases) {
    SCOPED_TRACE(state);
    CheckPoint::DeleteGame();
    Restart();
    Build();
    for (const auto& [message, wait] : history) {
      Find("Gate").SendMessage(message);
      Run(wait);
    }
    Get<CheckPoint>("Save").Save(true);
    const float saved = Openness();
    // Used after the death and again after the restart. It ends by sending the opposite message,
    // since a restored gate has to work as well as look right.
    const auto expectRestored = [&, wasOpen = open] {
      EXPECT_EQ(gate().IsOpen(), wasOpen);
      EXPECT_NEAR(OpennessAtRest(), wasOpen, 0.02f);
      EXPECT_FALSE(Grinding());
      EXPECT_TRUE(gate().PauseAnimationOnCollision);
      Find("Gate").SendMessage(wasOpen ? "UnTrigger" : "Trigger");
      EXPECT_NEAR(OpennessAtRest(), !wasOpen, 0.02f);
    };

    // Sends the gate to its other end before the death, so that the restore has a difference to
    // undo.
    Find("Gate").SendMessage(open ? "UnTrigger" : "Trigger");
    Run(kTravelTime);
    player().Die();
    ASSERT_TRUE(RunUntil([] { return player().CurState() != PlayerController::State::kDead; }));
    Step();
    // Read one frame after the return to life, before a gate saved partway has gone far from its
    // saved place.
    EXPECT_NEAR(Openness(), saved, 0.05f);
    Get<CheckPoint>("Save").LoadAndRestoreState(false);  // twice in quick succession
    gate().CheckPointLoad(nullptr);
    expectRestored();

    Restart();
    Build();
    expectRestored();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GateTest,
    testing::Values(GateKind{"Gate", "gate.yaml", "Gate/Door", kZero, {0, 3.5f, 0}, {0, 0.5f, 8}},
                    GateKind{"GateWithTrack",
                             "gate_with_track.yaml",
                             "Gate/Shield",
                             {0, 1.7f, -0.75f},
                             {3.4f, 0, 0},
                             {-0.5f, 0.5f, 7.25f}}),
    [](const auto& info) { return info.param.name; });

using TrackGateTest = GameTest;

// The loop is told to end after 0.5 s: it still plays at 0.4 s and has given way to the closing
// sound by 0.6 s. The shield's own movement is not tied to the sound.
TEST_F(TrackGateTest, AScriptCanEndAShieldsTravelLoopAfterAWhileWithTheStopSound) {
  StartLevel(R"(
- {template: templates/world/gate_with_track.yaml, name: Gate, position: [0, 0, 8]}
- name: Script
  components:
    - StateMachine:
        states:
          Idle: {on: {Hush: Hushing}}
          Hushing: {do: [{Call: {target: /Gate, method: StopAudioLoopAfterTime, with: 0.5}}]}
)");
  GateWithTrack& shield = Get<GateWithTrack>("Gate");
  const GvrAudioSource& source = Get<GvrAudioSource>("Gate");
  const auto playing = [&] { return source.isPlaying() ? source.clip() : nullptr; };
  shield.Trigger();
  Run(0.6f);
  ASSERT_EQ(playing(), shield.gateLoopClip);
  Get<StateMachine>("Script").SendEvent("Hush");
  Run(0.4f);
  EXPECT_EQ(playing(), shield.gateLoopClip);
  Run(0.2f);
  EXPECT_EQ(playing(), shield.gateCloseClip);
  EXPECT_FALSE(source.loop());
  EXPECT_GT(Find("Gate/Shield").localPosition().x, 0.3f);
  EXPECT_LT(Find("Gate/Shield").localPosition().x, 2) << "the shield itself goes on";
}

using PlainGateTest = GameTest;

// The clip lifts the hatch from y 10 to 13 in one second and has finished when the state is saved.
// Loading must then leave it at the end of the clip and not at its start.
TEST_F(PlainGateTest, OneWhoseClipPlaysOnceIsRestoredOpenAndRepairsItsAnimation) {
  StartLevel(R"(
- name: Hatch
  components:
    - Animation: {clip: {name: lift, tracks: {.: {position.y: {0: 10, 1: 13}}}}}
    - Gate: {CheckpointHackFix: true}
)");
  Gate& hatch = Get<Gate>("Hatch");
  hatch.Trigger();
  Run(2);
  ComponentCheckPointData data;
  hatch.CheckPointSave(data);
  hatch.CheckPointLoad(&data);
  Step(2);
  EXPECT_FLOAT_EQ(Find("Hatch").position().y, 13);

  // Disabling and enabling the gate leaves its Animation component off. The next UnTrigger has to
  // switch that on again, or the hatch would stay at 13.
  hatch.SetEnabled(false);
  hatch.SetEnabled(true);
  EXPECT_FALSE(Get<Animation>("Hatch").enabled());
  hatch.UnTrigger();
  Run(1.5f);
  EXPECT_FLOAT_EQ(Find("Hatch").position().y, 10);
}

}  // namespace
}  // namespace lodestone
