// What a scene may set on the game's components, and what a script then reads back and changes.

#include <gmock/gmock.h>

#include "engine/audio/audio.h"
#include "engine/fsm/state_machine.h"
#include "engine/render/line_renderer.h"
#include "game/artifact/outline_on_gaze.h"
#include "game/artifact/routes/artifact_follow_manager.h"
#include "game/artifact/scan/scan_object_reveal.h"
#include "game/audio/buffalo_sound.h"
#include "game/audio/gvr_audio_source.h"
#include "game/menus/fade_message.h"
#include "game/menus/gaze_menu_item.h"
#include "game/world/gates/gate_with_track.h"
#include "game/world/gates/pressure_plate.h"
#include "game/world/statues/beam_scale.h"
#include "support/game_test.h"
#include "support/sound.h"

namespace lodestone {
namespace {

// One row of the table below. The rows use designated initialisers, which must keep the order of
// these fields, so a new field has to go where the rows can still name it in order.
struct Reach {
  const char* field;
  /// The components of the object "It", which also gets a script that reads `field` into the
  /// variable "seen" right after its `steps`.
  std::string components;
  /// A handle stands for whatever the check of `behaves` expects.
  Value seen;
  // Pasted into the script's step list ahead of the read. The loop adds the separating comma when
  // this is not empty, so a row must not end with one.
  std::string steps = "";
  /// What the value does, once the script has read it.
  std::function<void()> behaves = [] {};
  // Pasted in at the left margin after "It", so it has to be a complete list item of its own, such
  // as a second object.
  std::string more = "";
};

// Puts the tone in place before a test body runs, so that rows can name it as a clip. The time row
// seeks to 1.5 and plays on for more than 0.25, so the tone must outlast that.
class ContentReach : public GameTest {
 protected:
  ContentReach() { AddFile("sounds/tone.wav", ToneFile(4)); }
};

/// The variable starts as a value of the kind expected, so that it keeps that kind.
std::string Unlike(const Value& value) {
  // No row may expect the starting value itself: with false expected and false to start with, a
  // read that stored nothing would still pass.
  if (std::holds_alternative<bool>(value)) return "false";
  if (std::holds_alternative<int>(value)) return "-1";
  // The decimal point matters, since a plain -1 is the text used for an int and the float check
  // insists on a float.
  if (std::holds_alternative<float>(value)) return "-1.0";
  // Whatever is not a bool, an int or a float ends here, which in this table means a row that
  // expects a handle.
  return "{object: .}";
}

// Each row builds a fresh level holding "It", waits for its script to reach the state "Read",
// compares the stored value with `seen` and then runs `behaves` on the same live objects.
TEST_F(ContentReach, AScenesValueIsReadAndWrittenByScripts) {
  const Reach kReaches[] = {
      {.field = "GazeMenuItem.bank",
       .components = "- GazeMenuItem: {bank: 2}",
       .seen = 2,
       .behaves =
           [this] {
             // Each sound takes the next of the rig's three sources.
             GazeMenuItem& row = Get<GazeMenuItem>("It");
             // Bank 2 is the last of the three, so one sound must wrap round to 0. Starting at 0
             // or 1 would not show the wrap.
             row.GazeEnter();
             EXPECT_EQ(TypeOf<GazeMenuItem>().FindField("bank")->Get(&row), Value(0));
           }},
      {.field = "FadeMessage.delta",
       .components = "- FadeMessage: {curAlpha: 1, delta: -0.5}",
       .seen = -0.5f,
       .behaves =
           [this] {
             const FadeMessage& message = Get<FadeMessage>("It");
             // The message has been fading since the level began, and how long the script took is
             // not fixed. The checks therefore work from the alpha found here and not from the 1
             // in the scene.
             const float before = message.curAlpha;
             // The lower bound leaves room for the next step: a drop of 0.1 from above 0.2 cannot
             // reach zero and be cut short.
             EXPECT_GT(before, 0.2f);
             EXPECT_LT(before, 1);
             // A delta of -0.5 over 0.2 takes off 0.1, so it is a rate over time and not an amount
             // for each frame.
             Run(0.2f);
             EXPECT_NEAR(message.curAlpha, before - 0.1f, 0.01f);
             // At 0.5 per unit of time, 2 is enough to use up even a full alpha of 1.
             Run(2);
             EXPECT_FALSE(Find("It").activeSelf()) << "faded out, it hides";
           }},
      {.field = "PressurePlate.platePressed",
       .components = "- PressurePlate: {platePressed: true}",
       .seen = true,
       .behaves =
           [this] {
             PressurePlate& plate = Get<PressurePlate>("It");
             EXPECT_TRUE(plate.PlatePressed());
             // The pressed state given by the scene is not fixed: a release clears it as it would
             // after a real press.
             plate.plateTriggered(false);
             EXPECT_FALSE(plate.PlatePressed());
           }},
      {.field = "GateWithTrack.hitTkObject",
       .components = "- GateWithTrack: {}",
       .seen = true,
       .steps = "{Set: {field: GateWithTrack.hitTkObject, to: true}}"},
      {.field = "BeamScale.lineRend",
       .components = "- BeamScale: {lineRend: /Line}",
       .seen = Value(Handle<Entity>()),
       .behaves =
           [this] {
             const Value seen = *Get<StateMachine>("It").variables().Find("seen");
             // Checked first because std::get throws on another kind. An ASSERT inside a lambda
             // leaves just the lambda, so the loop goes on to the next row.
             ASSERT_TRUE(std::holds_alternative<Handle<Entity>>(seen));
             // Compares addresses: the script must hold the very component in the scene, not the
             // object it sits on or a copy.
             EXPECT_EQ(std::get<Handle<Entity>>(seen).get(), &Get<LineRenderer>("Line"));
             // A line given in the scene is kept when the object and the beam have none.
             Get<BeamScale>("It").ChangeScale(0.25f, 2);
             // The two widths differ, so swapped start and end values would be noticed.
             EXPECT_EQ(Get<LineRenderer>("Line").startWidth, 0.25f);
             EXPECT_EQ(Get<LineRenderer>("Line").endWidth, 2);
           },
       .more = "- {name: Line, components: [LineRenderer]}"},
      {.field = "GvrAudioSource.time",
       .components = "- GvrAudioSource: {clip: sounds/tone.wav}",
       .seen = 1.5f,
       .steps = "{Set: {field: GvrAudioSource.time, to: 1.5}}",
       .behaves =
           [this] {
             const GvrAudioSource& source = Get<GvrAudioSource>("It");
             const float before = source.time();
             // The clip has played on between the script's step and this check, so the time has
             // already passed the 1.5 that was set.
             EXPECT_GT(before, 1.5f);
             Run(0.25f);
             EXPECT_NEAR(source.time() - before, 0.25f, 0.02f) << "it plays on from there";
           }},
      {.field = "GvrAudioSource.timeSamples",
       .components = "- GvrAudioSource: {clip: sounds/tone.wav}",
       .seen = Audio::kSampleRate / 2,
       .steps = "{Set: {field: GvrAudioSource.timeSamples, to: 22050}}"},
      {.field = "ScanObjectReveal.randThresh",
       .components = "- ScanObjectReveal: {randThresh: 0.25}",
       .seen = 0.25f},
      {.field = "ScanObjectReveal.scanLineOffset",
       .components = "- ScanObjectReveal: {scanLineOffset: 6}",
       .seen = 6},
      {.field = "OutlineOnGaze.attractRadius",
       .components = "- OutlineOnGaze: {attractRadius: 3}",
       .seen = 3.0f},
      {.field = "OutlineOnGaze.pulseSpeed",
       .components = "- OutlineOnGaze: {pulseSpeed: 2}",
       .seen = 2.0f},
      {.field = "OutlineOnGaze.pulseMin",
       .components = "- OutlineOnGaze: {pulseMin: 0.25}",
       .seen = 0.25f},
      {.field = "OutlineOnGaze.pulseMax",
       .components = "- OutlineOnGaze: {pulseMax: 0.5}",
       .seen = 0.5f},
      {.field = "OutlineOnGaze.hlightSpeed",
       .components = "- OutlineOnGaze: {hlightSpeed: 6}",
       .seen = 6.0f},
      {.field = "BuffaloSound.idleSFXArrayLength",
       .components = "- BuffaloSound: {idleSFXArrayLength: 3}",
       .seen = 3},
      {.field = "BuffaloSound.footstepSFXArrayLength",
       .components = "- BuffaloSound: {footstepSFXArrayLength: 9}",
       .seen = 1,
       .behaves =
           [this] {
             // Once the herd is there, the counts are the lengths of its lists.
             const BuffaloSound& sound = Get<BuffaloSound>("It");
             // The herd lists one footstep and two idle sounds, so the counts become 1 and 2, and
             // 0 for the lists it leaves out. The 9 given in the scene is replaced before the
             // script reads it, while the row above, without a herd, keeps its 3.
             EXPECT_EQ(sound.shakeSFXArrayLength, 0);
             EXPECT_EQ(sound.idleSFXArrayLength, 2);
             EXPECT_EQ(sound.chargeScreamSFXArrayLength, 0);
           },
       .more = "- {name: Herd, components: [BuffaloManager: {FootstepSFX: [sounds/tone.wav], "
               "IdleSFX: [sounds/tone.wav, sounds/tone.wav]}]}"},
      {.field = "ArtifactFollowManager.playerReadyForStatue",
       .components = "- ArtifactFollowManager: {playerReadyForStatue: true}",
       .seen = true},
  };
  for (const Reach& reach : kReaches) {
    SCOPED_TRACE(reach.field);
    // Without a restart, the "It" of the row before would still be there when the checks look it
    // up by name.
    Restart();
    // Doubled braces come out as single ones. A row with steps gives [{Set: ...}, {Get: {field:
    // ..., store: seen}}], and a row without them just the Get.
    StartLevel(fmt::format(R"(
- name: It
  position: [0, 1.5, 3]
  components:
    {}
    - StateMachine:
        variables: {{seen: {}}}
        states:
          Reading:
            steps: [{}{{Get: {{field: {}, store: seen}}}}]
            then: Read
          Read: {{}}
{})",
                           reach.components, Unlike(reach.seen),
                           reach.steps.empty() ? "" : reach.steps + ", ", reach.field, reach.more));
    StateMachine& script = Get<StateMachine>("It");
    // A failure here leaves the test function, so the rows after it are not tried.
    ASSERT_TRUE(RunUntil([&] { return script.stateName() == "Read"; }, 3));
    const Value seen = *script.variables().Find("seen");
    if (const float* number = std::get_if<float>(&reach.seen)) {
      ASSERT_TRUE(std::holds_alternative<float>(seen)) << seen.index();
      // The tolerance leaves room for a value that moves, such as a playing time. The kind must
      // still match exactly.
      EXPECT_NEAR(std::get<float>(seen), *number, 0.02f);
    } else if (!std::holds_alternative<Handle<Entity>>(reach.seen)) {
      // Ints and bools must be equal. The sample position is set as 22050 and expected as half the
      // sample rate, which agrees at a rate of 44100.
      EXPECT_EQ(seen, reach.seen);
    }
    reach.behaves();
  }
}

TEST_F(ContentReach, AScriptAsksAPlateAndAShieldWhatTheyAreAndWhichClipsTheyPlay) {
  // Each variable starts with a value other than the one expected, so a call that stores nothing
  // fails the test. The same method is asked of the trigger and of the body, and has to tell them
  // apart.
  StartLevel(R"(
- {template: templates/world/pressure_plate.yaml, name: Plate}
- {template: templates/world/gate_with_track.yaml, name: Gate, position: [0, 0, 8]}
- name: Reader
  components:
    - StateMachine:
        variables: {trigger: false, body: true, press: "", shield: ""}
        states:
          Reading:
            steps:
              - {Call: {target: /Plate/Body/PlayerTrigger, method: PlayerTrigger, store: trigger}}
              - {Call: {target: /Plate/Body, method: PlayerTrigger, store: body}}
              - {Call: {target: /Plate/Body, method: pressAnim, store: press}}
              - {Call: {target: /Gate, method: animClipName, store: shield}}
            then: Read
          Read: {}
)");
  StateMachine& script = Get<StateMachine>("Reader");
  ASSERT_TRUE(RunUntil([&] { return script.stateName() == "Read"; }, 3));
  const Variables& seen = script.variables();
  EXPECT_EQ(*seen.Find("trigger"), Value(true));
  EXPECT_EQ(*seen.Find("body"), Value(false));
  EXPECT_EQ(*seen.Find("press"), Value(std::string("pressurePlate_Press")));
  EXPECT_EQ(*seen.Find("shield"), Value(std::string("shield_open")));
}

}  // namespace
}  // namespace lodestone
