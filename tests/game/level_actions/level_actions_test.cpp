/*
 * Runs level-script actions inside a state machine written as text, then checks their effect on
 * the player, the artifact, the wells and the loaded scenes. Prepare restarts the engine and
 * builds a level whose script idles in Ready, and Begin sends the event that takes it into Acting,
 * where the actions run. Outcome reduces the machine to one word: an event sent by an action moves
 * it to Yes or No, and an action that does not end keeps it running. Whatever a test has to
 * arrange beforehand goes between Prepare and Begin.
 */
#include <gmock/gmock.h>

#include "engine/fsm/state_machine.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "game/artifact/outline_on_gaze.h"
#include "game/artifact/throwable.h"
#include "game/artifact/wells/gravity_well.h"
#include "game/framework/game_controller.h"
#include "game/framework/wad_loader.h"
#include "game/player/player_input.h"
#include "support/game_test.h"

namespace lodestone {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Inner is active itself but sits under an inactive parent. The GameObjectIsActive rows tell the
// two apart: Inner counts as active, Hidden does not.
constexpr const char* kProps = R"(
- {name: Lens, components: [Camera: {enabled: false}]}
- {name: Sparks, components: [ParticleSystem: {playOnAwake: false}]}
- {name: Wheel, position: [9, 9, 9], components: [Rigidbody: {isKinematic: true}]}
- {name: Hidden, active: false, children: [name: Inner]}
)";

class LevelActionsTest : public GameTest {
 protected:
  /// A level whose script waits for `Begin`, then runs `actions`, which may send "Yes" and "No".
  void Prepare(const std::string& actions, const std::string& objects = {}) {
    // A fresh engine keeps the effects of one script, such as a changed language or height, from
    // reaching the next.
    Restart();
    // Doubled braces come out as single ones. The three open places take the props, the extra
    // objects and the actions. The numbers start at -1, so a stored 0 differs from no store at
    // all.
    StartLevel(fmt::format(R"({}{}
- name: Script
  components:
    - StateMachine:
        log: true
        variables: {{number: -1.0, whole: -1, flag: false, text: none}}
        on: {{Begin: Acting}}
        states: {{Ready: , Acting: {{do: [{}]}}, Yes: , No: }})",
                           kProps, objects, actions));
    // Fetched anew after the restart, because the previous script went with the old level.
    script = Get<StateMachine>("Script");
  }
  // The machine answers this event in any state, so a second call enters Acting again and repeats
  // the actions.
  void Begin() { script->SendEvent("Begin"); }
  void Perform(const std::string& actions, const std::string& objects = {}) {
    Prepare(actions, objects);
    Begin();
  }
  /// "Yes", "No", "finished" or "running".
  std::string Outcome() const {
    // Outside Acting the state's own name is the answer, which would be "Ready" before Begin.
    if (!script->IsInState("Acting")) return std::string(script->stateName());
    return script->stateFinished() ? "finished" : "running";
  }
  template <class T>
  T Variable(std::string_view name) const {
    return script->variables().Get<T>(name);
  }
  static GameController::Language language() {
    return GameController::Instance->LocalOptions.LocalLanguage;
  }

  Handle<StateMachine> script;
};

TEST_F(LevelActionsTest, EachActionHasItsEffectAndFinishesOrNot) {
  using Language = GameController::Language;
  // `atOnce` is the outcome right after Begin, `later` the one 0.4 seconds on. The effect is
  // tested at the later moment, and rows without one check the outcomes alone.
  struct Case {
    const char* actions;
    const char* atOnce;
    const char* later;
    std::function<bool()> effect = [] { return true; };
  };
  // Looks the camera up on each call, since the level is rebuilt for every row.
  const auto lens = []() -> Camera& { return Get<Camera>("Lens"); };
  // Rows with bare action names check what happens without a target: some actions finish, others
  // keep the state running. A language is stored and restored by number, and a restore number wins
  // over the named language unless it is out of range, as -1 and 14 are, which leaves French in
  // place. FloatSubtractStore subtracts from the same 10 in each frame, so after 0.4 seconds the
  // result is still 10 - 2 * frameTime and not a running total.
  const Case cases[] = {
      {"QV_DebugLog: hello", "finished", "finished"},
      {"QV_EnableParticleSystem: {Particle: /Sparks, Enable: true}", "finished", "finished",
       [] { return Get<ParticleSystem>("Sparks").particleCount() > 0; }},
      {"QV_EnableParticleSystem, QV_SetArtifactParent, QV_SetGravityWellState, "
       "QV_ChangeWorldObjectType, FloatSubtractStore, SetCameraClippingPlanes",
       "finished", "finished"},
      {"QV_SetPlayerCapsule: 1.25", "finished", "finished",
       [] { return player().GetPlayerHeight() == 1.25f; }},
      {"QV_SetPlayerCapsule: {player: tag(Player), playerHeight: 1.25}", "finished", "finished",
       [] { return player().GetPlayerHeight() != 1.25f; }},
      {"QV_ChangePlayerHeightOverTime: {Timespan: 0}", "finished", "finished",
       [] { return player().GetPlayerHeight() == 2.5f; }},
      {"QV_ChangeLanguage: {Language: kGerman, StoreLanguage: whole}", "finished", "finished",
       [&] { return language() == Language::kGerman && Variable<int>("whole") == 0; }},
      {"QV_ChangeLanguage: {Language: kGerman, RestoreLanguage: 9}", "finished", "finished",
       [] { return language() == Language::kJapanese; }},
      {"QV_ChangeLanguage: kFrench, QV_ChangeLanguage: {RestoreLanguage: var(whole)}, "
       "QV_ChangeLanguage: {RestoreLanguage: 14}",
       "finished", "finished", [] { return language() == Language::kFrench; }},
      {"QV_CheckFirstTimePlayed: {FirstTimePlayedEvent: Yes, NotFirstTimePlayedEvent: No}", "No",
       "No"},
      {"QV_CheckIfPressurePlatePressed: /Hidden", "running", "running"},
      {"QV_Fade: {FadeIn: false, FadeTime: 0.05, CheckWadLoadState: true}", "finished", "finished",
       [] { return GameController::Instance->IsFaded(); }},
      {"QV_GetBuffaloState: {isTrue: Yes, isFalse: No}", "No", "No"},
      {"QV_GetBuffaloState, QV_GetArtifactState, QV_CheckArtifactRecall: Yes", "running",
       "running"},
      {"LevalReady: Yes", "running", "Yes"},
      {"GameObjectIsActive: {gameObject: /Hidden/Inner, trueEvent: Yes, storeResult: flag}", "Yes",
       "Yes", [&] { return Variable<bool>("flag"); }},
      {"GameObjectIsActive: {gameObject: /Hidden, falseEvent: No}", "No", "No"},
      {"GameObjectIsActive: {gameObject: /Hidden, trueEvent: Yes, everyFrame: true}, Activate: "
       "/Hidden",
       "running", "Yes"},
      {"RigidBodyMoveRotation: {gameObject: /Wheel, rotation: [0, 40, 0], everyFrame: false}",
       "running", "finished",
       [] { return Angle(Find("Wheel").rotation(), Euler(0, 40, 0)) < 0.1f; }},
      {"RigidBodyMoveRotation, RigidBodyMoveRotation: find(Nothing)", "running", "running",
       [&] {
         // Value turns the matcher into a plain bool. The two messages differ because the first
         // action falls back on the script's own object, which has no Rigidbody, while the second
         // has no object at all.
         return testing::Value(script->logLines(),
                               ElementsAre("Ready", "Acting", "Missing Rigidbody component",
                                           "Missing gameObject target"));
       }},
      {"SetCameraClippingPlanes: {gameObject: /Lens, nearClipPlane: 0}", "finished", "finished",
       [&] { return lens().nearClipPlane == 0.1f && lens().farClipPlane == 2500; }},
      {"SetCameraHDR: {gameObject: /Lens, hdr: true}", "running", "running",
       [&] { return lens().allowHdr; }},
      {"SetCameraHDR: /Lens", "finished", "finished"},
      {"FloatSubtractStore: {floatVariable: 10, subtract: 2, toStore: number, perSecond: true, "
       "everyFrame: true}",
       "running", "running", [&] { return Variable<float>("number") == 10 - 2 * frameTime; }},
      {"GetJetpackFuel: {gameObject: tag(Player), storeValue: number}", "running", "finished",
       [&] { return Variable<float>("number") == player().JetpackFuel; }},
      {"GetJetpackState: {gameObject: find(Nothing), player: any(PlayerController), storeValue: "
       "text, everyFrame: true}",
       "running", "running", [&] { return Variable<std::string>("text") == "Charging"; }},
      {"LoadLevel: {levelName: Nowhere, loadedEvent: Yes, failedEvent: No}", "No", "No"},
      {"UnloadScene: {name: WAD_TEST_999, isUnloaded: flag}", "running", "running",
       [&] { return !Variable<bool>("flag"); }},
      {"UnloadScene: {name: WAD_TEST_000_SND, isUnloaded: flag}", "finished", "finished",
       [&] { return Variable<bool>("flag"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actions);
    Perform(c.actions);
    EXPECT_EQ(Outcome(), c.atOnce);
    // Long enough for delayed events and physics steps to show, so a row can go from "running" to
    // "Yes" or "finished".
    Run(0.4f);
    EXPECT_EQ(Outcome(), c.later);
    EXPECT_TRUE(c.effect());
  }
}

TEST_F(LevelActionsTest, TheHeightChangesOverTimeEvenAfterItsStateIsLeft) {
  // The wait leaves Acting after 0.7 seconds, in the middle of the height change. The height is
  // about 1.5 at 0.5 seconds and must still reach 1 by 1.1, when no action of that state is
  // running any more.
  Perform(
      "QV_SetPlayerCapsule, QV_ChangePlayerHeightOverTime: 1, Wait: {seconds: 0.7, event: Yes}");
  Run(0.5f);
  EXPECT_NEAR(player().GetPlayerHeight(), 1.5f, 0.03f);
  Run(0.6f);
  EXPECT_EQ(player().GetPlayerHeight(), 1);
  EXPECT_EQ(Outcome(), "Yes");
}

TEST_F(LevelActionsTest, SnapTurnsAndRecallsCanBeForbidden) {
  for (const bool allowed : {false, true}) {
    // The same value fills both places, so one pass forbids both abilities and the other allows
    // both.
    Perform(fmt::format("QV_EnableSnapTurn: {0}, QV_EnableRecall: {0}", allowed));
    // Copied by value, so the turn that follows cannot change it.
    const Quat before = Camera::main()->object().rotation();
    pilot.SnapTurn(Pilot::Turn::kLeft);
    EXPECT_EQ(Angle(before, Camera::main()->object().rotation()) > 5, allowed);
    pilot.Throw();
    Run(1);
    pilot.DoubleClick();
    Run(2);
    // The double click calls the thrown artifact back. It is attached again only where recall is
    // allowed; otherwise it stays away.
    EXPECT_EQ(Throwable::Instance->ArtifactState() == Throwable::State::kAttached, allowed);
  }
}

TEST_F(LevelActionsTest, AScriptTakesTheArtifactAndGivesItBack) {
  // The second action runs in the same entry into the state, so it already sees the parent that
  // the first one set.
  Perform(
      "QV_SetArtifactParent: /Wheel, QV_GetArtifactState: {ArtifactState: kExternalParent, "
      "isTrue: Yes, isFalse: No}");
  EXPECT_EQ(Outcome(), "Yes");
  EXPECT_TRUE(Throwable::Instance->object().IsWithin(Find("Wheel")));

  Prepare("QV_TriggerRecall, QV_CheckArtifactRecall: Yes");
  // The artifact has to be away before the script starts, or there would be nothing to recall.
  pilot.Throw();
  Run(1);
  Begin();
  EXPECT_EQ(Outcome(), "running");
  // The recall is noticed one frame after it was triggered, not in the frame of Begin.
  Step();
  EXPECT_EQ(Outcome(), "Yes");
}

TEST_F(LevelActionsTest, WellsAreSwitchedUnlessTheyAreDisabled) {
  // The two actions name their wells in different ways, one by object and one by component, and
  // both must work.
  Prepare(
      "QV_SetGravityWellState: {GravityWellGO: /Well, GW_State: kInactive}, "
      "QV_SetGravityWellState: {GravityWell: /Other, GW_State: kRepel}",
      R"(
- {template: templates/artifact/well.yaml, name: Well, position: [20, 2, 0]}
- {template: templates/artifact/well.yaml, name: Other, position: [-20, 2, 0]})");
  auto& well = Get<GravityWell>("Well");
  auto& other = Get<GravityWell>("Other");
  // Starts inactive, so the change to repelling has to clear Inactive as well as leave Attract
  // off.
  other.SetInactive(true);
  // A disabled well ignores the action and keeps its state. Once it is enabled, the same action
  // takes hold at the second Begin.
  well.SetEnabled(false);
  Begin();
  EXPECT_FALSE(well.Inactive);
  EXPECT_FALSE(other.Inactive);
  EXPECT_FALSE(other.Attract);
  well.SetEnabled(true);
  Begin();
  EXPECT_TRUE(well.Inactive);
}

TEST_F(LevelActionsTest, ANewTypeReachesTheGazeRecordAtOnce) {
  Prepare(
      "QV_ChangeWorldObjectType: {GO: /Block, SetObjectType: kGeneric}",
      "- {template: templates/artifact/telekinesis_object.yaml, name: Block, position: [0, 1, 4]}");
  pilot.LookAt(Find("Block").position());
  // Makes sure that the gaze rests on the block with its old type, without which the last check
  // would say little.
  ASSERT_TRUE(PlayerInput::GazeObject().IsTK());
  Begin();
  // No frame passes after Begin, so the action itself must have updated the gaze record.
  EXPECT_EQ(PlayerInput::GazeObject().Type(), WorldObjectType::kGeneric);
}

TEST_F(LevelActionsTest, ABuffaloTellsItsState) {
  // The buffalo is rolled up in both passes and only the state asked about differs, so kInvalid
  // has to lead to No. Spelling out the first pair gives the braced second one its type.
  for (const auto& [state, outcome] : {std::pair("kRolledUp", "Yes"), {"kInvalid", "No"}}) {
    Perform(fmt::format("QV_GetBuffaloState: {{BuffaloGO: /Buffalo, BuffaloState: {}, "
                        "isTrue: Yes, isFalse: No}}",
                        state),
            R"(
- {template: templates/creatures/pasture.yaml, position: [0, 0, 50]}
- {template: templates/creatures/buffalo.yaml, position: [0, 0, 50], with: {state: kRolledUp}})");
    EXPECT_EQ(Outcome(), outcome);
  }
}

TEST_F(LevelActionsTest, APlateUnderThePlayerCountsAsPressed) {
  Perform(
      "QV_CheckIfPressurePlatePressed: {PressurePlateParent: /Plate, isPressed: Yes, "
      "isNotPressed: No}",
      "- {template: templates/world/pressure_plate.yaml, name: Plate, position: [0, 0, 4]}");
  EXPECT_EQ(Outcome(), "No");
  ASSERT_TRUE(pilot.WalkTo({0, 0, 4}));
  // The script stands in No after the first check, and the event takes it back into Acting to look
  // again.
  Begin();
  EXPECT_EQ(Outcome(), "Yes");
}

TEST_F(LevelActionsTest, ScenesLoadInEachOfFourWays) {
  for (const bool additive : {false, true}) {
    for (const bool async : {false, true}) {
      SCOPED_TRACE(fmt::format("additive {} async {}", additive, async));
      // With keepOwnerOnLoad the script survives even a single load that removes its level, so its
      // outcome can still be read at the end.
      Prepare(
          fmt::format("LoadLevel: {{levelName: WAD_TEST_010, additive: {}, async: {}, "
                      "keepOwnerOnLoad: true, loadedEvent: Yes, failedEvent: No}}",
                      additive, async));
      AddScene("WAD_TEST_010", "objects: []");
      Begin();
      // A load that is not async reports success at once, although the scene itself appears only
      // later.
      EXPECT_EQ(Outcome(), async ? "running" : "Yes");
      // The first two log lines are the states Ready and Acting, so the message would be the
      // third. The size is checked first to keep the index within the log.
      EXPECT_EQ(script->logLines().size() > 2 && script->logLines()[2] == "LOAD COMPLETE", !async);
      EXPECT_FALSE(Scenes::Get().Find("WAD_TEST_010"));
      ASSERT_TRUE(RunUntil([] { return Scenes::Get().Find("WAD_TEST_010"); }));
      // Of the four ways, only the additive load that is not async is still dark when its scene
      // appears.
      EXPECT_EQ(WadLoader::Instance->Faded(), additive && !async);
      Step();
      EXPECT_EQ(Outcome(), "Yes");
      EXPECT_EQ(Scenes::Get().Find("WAD_TEST_000") != nullptr, additive);
    }
  }
}

TEST_F(LevelActionsTest, ABackgroundLoadOfASoundSceneOrOfABrokenOneStillReports) {
  for (const auto& [name, outcome] :
       {std::pair{"WAD_TEST_010_SND", "Yes"}, {"WAD_TEST_020", "No"}}) {
    Prepare(
        fmt::format("LoadLevel: {{levelName: {}, additive: true, async: true, loadedEvent: Yes, "
                    "failedEvent: No}}",
                    name));
    // Both scenes hold an unknown component. The sound scene still reports Yes, so its contents
    // play no part, while the other one fails on them.
    AddScene(name, "objects: [{name: Bad, components: [Nonsense]}]");
    Begin();
    Run(1);
    EXPECT_EQ(Outcome(), outcome);
  }
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Nonsense")));
}

TEST_F(LevelActionsTest, AScriptMayUnloadItsOwnScene) {
  // The second action must not run, because the first one removes the scene that holds the script.
  Prepare("UnloadScene: {name: WAD_TEST_000, isUnloaded: flag}, QV_SetPlayerCapsule: 1.25");
  LoadScene("objects: []", "WAD_TEST_010");
  Begin();
  // The handle turns false once its component is gone.
  EXPECT_FALSE(script);
  EXPECT_NE(player().GetPlayerHeight(), 1.25f);
}

TEST_F(LevelActionsTest, TheMainMenuLoadsBehindAFadeThatScriptsCanRespect) {
  // The list of the Exit object begins with a null entry, which must not keep the event from the
  // machine after it.
  Prepare("QV_Fade: {CheckWadLoadState: true}", R"(
- name: Exit
  components:
    - StateMachine: {on: {animFwd: Leave}, states: {Stay: , Leave: {do: [QV_LoadMainMenu]}}}
    - SendEventToMultipleFSMs: {FsmList: [~, .]})");
  AddScene("MainMenu", "objects: []");
  Find("Exit").SendMessage("SendFsmEvent");
  EXPECT_TRUE(player().WarpOnLoad);
  EXPECT_EQ(player().CurState(), PlayerController::State::kWaitForWarp);
  Step(2);
  Begin();
  Step();
  // With no load pending the same kind of fade finishes at once, as in the table above. Here it
  // holds back until the menu has loaded.
  EXPECT_EQ(Outcome(), "running");
  EXPECT_TRUE(RunUntil([] { return Scenes::Get().Find("MainMenu"); }));
}

}  // namespace
}  // namespace lodestone
