/*
 * Drives the player rig through small levels written as text and checks the controller's state,
 * the position of the feet, the heading and the sounds that result. A test builds its level first,
 * then gives input through the pilot or the headset, then lets frames pass and reads the live
 * objects. A touch or a held button lasts across those frames until it is released, so the order
 * of input and running time decides what is being tested. Tests that load a second level go
 * through one helper, which returns while the rig is still waiting to be placed.
 */
#include "engine/audio/audio_clip.h"
#include "engine/fsm/state_machine.h"
#include "engine/physics/character_capsule.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "game/artifact/throwable.h"
#include "game/audio/gvr_audio_source.h"
#include "game/framework/check_point.h"
#include "game/framework/game_controller.h"
#include "game/framework/wad_loader.h"
#include "game/player/gaze_input_module.h"
#include "game/player/kill_zone.h"
#include "game/player/player_input.h"
#include "game/player/warp_and_lock_player.h"
#include "support/game_test.h"

namespace lodestone {
namespace {

using State = PlayerController::State;

class StatesTest : public GameTest {
 protected:
  static State state() { return player().CurState(); }

  // Polls the state through RunUntil, so the result tells whether it was seen within maxSeconds.
  // The compiler warns when the result is dropped, since a timeout would otherwise pass unnoticed.
  [[nodiscard]] bool Reaches(State wanted, float maxSeconds = 10) {
    return RunUntil([&] { return state() == wanted; }, maxSeconds);
  }

  /// The name of the clip that a bank is playing; empty when it is silent.
  static std::string Sounding(size_t bank) {
    // A bank is the index of an audio source among those on the player's object, so the order of
    // these components matters. The tests expect the landing hiss in 0, flight loops and footsteps
    // in 1 and the death sound in 2. at() checks the index.
    const GvrAudioSource& source = *player().object().GetComponents<GvrAudioSource>().at(bank);
    // A source can still hold a clip after it has stopped, so whether it is playing is asked
    // first.
    return source.isPlaying() ? source.clip()->name() : "";
  }

  /// Asks for a blocking load of a second level, and runs until the rig has been told.
  void BeginLoading(const std::string& objects, bool floor = true) {
    // The level is added before the load because LoadScene finds it by this name.
    AddLevel(objects, {.floor = floor, .name = "WAD_TEST_010"});
    WadLoader::Instance->LoadScene("WAD_TEST_010", LoadMode::kSingle, false);
    // A failed ASSERT leaves only this helper; the calling test records the failure and goes on.
    // On success the rig is in kWaitForWarp, and the new level's objects may not be there yet.
    ASSERT_TRUE(Reaches(State::kWaitForWarp));
  }
};

// A second rig for the level being loaded, turned by 90 degrees and far from the origin, so that
// its place and heading cannot be mistaken for those the player already had. The list item starts
// at column 0, and objects appended to it must do the same.
constexpr const char* kSpawnPoint =
    "- {template: templates/player/rig.yaml, position: [20, 0, 30], rotation: [0, 90, 0]}";

// Items in this list are indented by four spaces, and whatever is appended must match or the YAML
// list breaks. Tests that come back to this checkpoint expect the feet at about z 1.6, which is
// 2.4 short of its centre at z 4.
constexpr const char* kCheckPoint = R"(
    - {template: templates/framework/checkpoint.yaml, name: Start, position: [0, 0, 4]}
)";

TEST_F(StatesTest, FlightGoesRoundTheThreeMovingStatesWithTheirSounds) {
  StartLevel();
  pilot.Hold(Button::kTouchpad);
  Run(0.5f);
  EXPECT_EQ(state(), State::kJetPack);
  EXPECT_EQ(Sounding(1), "jetpack_loop");
  pilot.Release(Button::kTouchpad);
  Run(0.3f);
  EXPECT_EQ(state(), State::kFalling);
  EXPECT_EQ(Sounding(1), "falling_loop");
  // A short burst while still falling must lead straight back to kJetPack, without landing first.
  pilot.Fly(0.1f);
  EXPECT_EQ(state(), State::kJetPack);

  ASSERT_TRUE(Reaches(State::kOnGround));
  // The hiss is read as soon as the ground state is seen, since a clip that has played out reads
  // as an empty name.
  EXPECT_EQ(Sounding(0), "jetpack_hiss");
  EXPECT_EQ(Sounding(1), "");
  headset.Touch({0, 1});
  // The feet are awaited in this order, a second for each, so the left step has to sound after the
  // right one was heard. Only the start of the clip's name is compared.
  for (const std::string_view foot : {"footstep_right", "footstep_left"}) {
    EXPECT_TRUE(RunUntil([&] { return Sounding(1).starts_with(foot); }, 1)) << foot;
  }
}

TEST_F(StatesTest, AKillVolumeReturnsThePlayerToTheLastCheckpoint) {
  StartLevel(std::string(kCheckPoint) + R"(
    - {template: templates/player/kill_zone.yaml, name: Blocked, position: [0, 0, 8]}
    - {template: templates/player/kill_zone.yaml, position: [0, 0, 14]}
  )");
  // This switches off the component and not its object. The volume lies at z 8, before the other
  // one, so a player who dies there would fail the position check below.
  Get<KillZone>("Blocked").active = false;
  headset.Touch({0, 1});
  ASSERT_TRUE(Reaches(State::kDead));
  const Vec3 corpse = Pilot::Feet();
  // The volume is centred at z 14 and is met 2.4 before that, which gives 11.6.
  EXPECT_NEAR(corpse.z, 11.6, 0.2);
  EXPECT_EQ(Sounding(2), "player_dead");
  // The finger is still on the pad here, so equal positions show that a dead player does not walk.
  Run(0.4f);
  EXPECT_EQ(Pilot::Feet(), corpse);

  // The finger has to be lifted before the player comes back, or the rig would walk away from the
  // checkpoint before its place is checked.
  headset.Untouch();
  // Waits for any state other than kDead, so that the next line can tell which one comes first.
  ASSERT_TRUE(RunUntil([] { return state() != State::kDead; }, 1));
  EXPECT_EQ(state(), State::kOnGround);
  EXPECT_NEAR(Pilot::Feet().z, 1.6, 0.2);
  WaitUntilReady();
}

TEST_F(StatesTest, ALongFallKills) {
  // With frames of 0.05 s, the wait of up to 60 s below takes at most 1200 of them.
  frameTime = 0.05f;
  StartLevel(std::string(kCheckPoint) + R"(
    - {name: Pier, position: [0, -0.5, 3], scale: [4, 1, 10], components: [BoxCollider]}
  )",
             {.floor = false});
  // The pier is centred at z 3 and is 10 long, so it ends at z 8. Walking ahead passes the
  // checkpoint at z 4 and then leaves the edge, with no floor beneath.
  pilot.Walk({0, 1}, 4);
  ASSERT_TRUE(Reaches(State::kDead, 60));
  // Counted from the last ground, which the capsule's round end had partly rolled off.
  EXPECT_NEAR(Pilot::Feet().y, -120.5, 0.5);
  WaitUntilReady();
  EXPECT_LT(Distance(Pilot::Feet(), {0, 0, 1.6f}), 0.4f);
}

TEST_F(StatesTest, ALoadWithAWarpPlacesThePlayerOnTheNextScenesRig) {
  StartLevel();
  const Handle<PlayerController> first = player();
  pilot.Walk({0, 1}, 1);
  // Recall is switched off here so that finding it enabled at the end shows that the load has
  // switched it on again.
  PlayerInput::EnableRecall(false);
  // Has to be set before the load begins. It makes the rig go on from kWaitForWarp to the spawn
  // point of the new level.
  player().WarpOnLoad = true;
  // The head is tilted first, so the identity rotation checked below is a change and not what it
  // already had.
  pilot.Face(20, 0);
  BeginLoading(kSpawnPoint);
  EXPECT_EQ(player().LookAtTransform->localRotation(), kIdentity) << "the head is frozen";
  ASSERT_TRUE(Reaches(State::kWaitForGround));
  WaitUntilReady();

  // The player that was there before the load is the one that stays. It takes over the place and
  // yaw of the new level's rig, and that rig must not remain as a second object tagged Player.
  EXPECT_EQ(PlayerController::Instance, first);
  EXPECT_EQ(Object::FindAllWithTag("Player").size(), 1u);
  EXPECT_LT(Distance(Pilot::Feet(), {20, 0, 30}), 0.3f);
  EXPECT_NEAR(player().GlobalForwardYaw(), 90, 0.1);
  EXPECT_TRUE(PlayerInput::RecallEnabled());
  EXPECT_EQ(player().ActiveScene(), "WAD_TEST_010");
}

TEST_F(StatesTest, ASceneStreamedInBesideLeavesThePlayerAloneUntilSteppedOn) {
  StartLevel();
  // The added level brings a rig of its own at (20, 0, 30), which must not draw the player there,
  // since no warp was asked for. Its Step covers z 4 to 8, away from the player at the origin.
  AddLevel(std::string(kSpawnPoint) + R"(
- {name: Step, position: [0, 0, 6], scale: [4, 0.4, 4], components: [BoxCollider]})",
           {.floor = false, .name = "WAD_TEST_010"});
  WadLoader::Instance->LoadSceneAsync("WAD_TEST_010", LoadMode::kAdditive);
  ASSERT_TRUE(RunUntil([] { return WadLoader::Instance->IsLoaded("WAD_TEST_010"); }));
  EXPECT_LT(Length(Pilot::Feet()), 0.1f);
  EXPECT_EQ(Scenes::Get().active().name(), "WAD_TEST_000");
  // Standing on a collider that belongs to the added scene is what makes that scene the active
  // one. Loading it did not.
  ASSERT_TRUE(pilot.WalkTo({0, 0, 6}));
  EXPECT_EQ(Scenes::Get().active().name(), "WAD_TEST_010");
}

TEST_F(StatesTest, ContinuingPlacesThePlayerAtTheCheckpoint) {
  StartLevel(kCheckPoint);
  // Walks through the checkpoint and on to z 9, so the place saved differs from the place where
  // the player stopped.
  ASSERT_TRUE(pilot.WalkTo({0, 0, 9}));
  Restart();
  // The new process starts at (50, 0, 50), far from the checkpoint. The final position can
  // therefore only come from the saved game, which has to outlive Restart.
  BootGame({.spawn = {50, 0, 50}});
  CheckPoint::RestartFromLastCheckPoint();
  ASSERT_TRUE(Reaches(State::kWaitForWarp));
  ASSERT_TRUE(Reaches(State::kWaitForGround));
  WaitUntilReady();
  EXPECT_LT(Distance(Pilot::Feet(), {0, 0, 1.6f}), 0.3f);
}

TEST_F(StatesTest, TheMainMenuParksTheRigWithoutItsBodyAndGivesItBackLater) {
  StartLevel();
  BeginLoading("- {name: Seat, position: [5, 7, 9], rotation: [0, 180, 0]}");
  // BeginLoading returns while the rig waits, so the seat has to be awaited before it can be
  // looked up and passed on.
  ASSERT_TRUE(RunUntil([] { return Object::FindInScenes("Seat") != nullptr; }));
  player().SetMainMenuMode(&Find("Seat"));
  ASSERT_TRUE(RunUntil([] { return GameController::Instance->IsFadedIn(); }));
  // Input while the menu is up must have no effect; the exact position checked below would show a
  // step.
  pilot.Walk({0, 1}, 1);

  const auto& palm = Get<MeshRenderer>("RightArm/Elbow/Hand/Palm");
  const auto& laser = *player().MenuLight()->GetComponent<LineRenderer>();
  // The rig is parked one unit above the seat, at y 8 for a seat at y 7.
  EXPECT_LT(Distance(player().object().position(), {5, 8, 9}), 1e-4f);
  EXPECT_FALSE(palm.enabled() || player().Helmet->activeSelf());
  EXPECT_TRUE(laser.enabled() && qvGazeInputModule::CastFromHand);
  EXPECT_EQ(Devices::Get().preferences.GetInt("HelmetOn"), 2);

  // Calls the handler directly instead of loading a level. The body comes back in stages: at 0.4 s
  // the iris is active while the palm is still hidden, and by 0.6 s the palm shows and the laser
  // and hand casting are off.
  player().OnWadLoadStart();
  Run(0.4f);
  EXPECT_TRUE(player().HelmetIris->activeInHierarchy());
  EXPECT_FALSE(palm.enabled());
  Run(0.2f);
  EXPECT_TRUE(palm.enabled());
  EXPECT_FALSE(laser.enabled() || qvGazeInputModule::CastFromHand);
}

TEST_F(StatesTest, TheWaitForGroundGivesUpAfterNineSeconds) {
  StartLevel();
  player().WarpOnLoad = true;
  // The new level has a spawn point but no floor, so nothing ever ends the wait for ground except
  // its own time limit.
  BeginLoading(kSpawnPoint, false);
  ASSERT_TRUE(Reaches(State::kWaitForGround));
  // Checked on both sides of the limit: still waiting after 8.9 s, and on the ground state by 9.2
  // s at the latest.
  Run(8.9f);
  EXPECT_EQ(state(), State::kWaitForGround);
  EXPECT_TRUE(Reaches(State::kOnGround, 0.3f));
}

TEST_F(StatesTest, ALockPointPullsHoldsAndLeavesTheHeadingLocked) {
  // The lock point sends animFwd to the Director when it has the player in place. The Director
  // then activates Sign, which turns the event into something that the test can read.
  StartLevel(R"(
    - template: templates/player/lock_point.yaml
      position: [0.5, 0.92, 4]
      rotation: [0, 90, 0]
      with: {fsm: /Director}
    - name: Director
      components:
        - StateMachine:
            states:
              Waiting: {on: {animFwd: Arrived}}
              Arrived: {do: [{Activate: /Sign}]}
    - {name: Sign, active: false}
  )");
  // This touch is held to the end of the test. It brings the player to the lock point, has no
  // effect while the lock holds, and gets the player walking again after the unlock.
  headset.Touch({0, 1});
  ASSERT_TRUE(Reaches(State::kWarpLocked));
  Run(1.5f);
  EXPECT_FALSE(Find("Sign").activeSelf()) << "a quarter turn takes 1.7 s";
  Run(1);
  EXPECT_TRUE(Find("Sign").activeSelf());
  EXPECT_LT(Distance(player().object().position(), {0.5f, 0.92f, 4}), 0.04f);
  EXPECT_NEAR(player().GlobalForwardYaw(), 90, 5.2);

  Get<WarpAndLockPlayer>("LockPoint").UnlockPlayer();
  // The head is turned away from the locked heading, yet the walk goes on toward +x, which is the
  // yaw of 90 that the lock gave. From x 0.5 the feet pass x 3 within a second.
  pilot.Face(0, -90);
  Run(1);
  EXPECT_EQ(state(), State::kOnGround);
  EXPECT_GT(Pilot::Feet().x, 3);
}

TEST_F(StatesTest, ALockedPlayerNeitherWalksNorFlies) {
  StartLevel();
  player().object().SendMessage("LockPlayer");
  // The touch comes after the lock and stays on, so the unlock below is enough to start the walk.
  // Until then neither the feet nor the elbow may move.
  headset.Touch({0, 1});
  pilot.Fly(1);
  EXPECT_LT(Length(Pilot::Feet()), 0.05f);
  EXPECT_EQ(player().Elbow()->localRotation(), kIdentity);
  player().object().SendMessage("UnlockPlayer");
  Run(1);
  EXPECT_GT(Pilot::Feet().z, 2);
}

TEST_F(StatesTest, AnInteractiveVolumeOutranksItsLockPointAndIsLeftByAnotherTag) {
  StartLevel(R"(
    - {template: templates/player/lock_point.yaml, tag: InteractiveEnvItem, position: [0, 0.92, 4]}
  )");
  // Getting to z 8 at all shows that the volume at z 4 did not catch the player, although it is a
  // lock point. It is still the active object there.
  ASSERT_TRUE(pilot.WalkTo({0, 0, 8}));
  EXPECT_TRUE(PlayerInput::ActiveObject().IsInteractive());
  EXPECT_EQ(player().TriggerVolume, "None");

  Get<WarpAndLockPlayer>("LockPoint").UnlockPlayer();
  // The tag is changed while the player is away from the volume's centre. Walking back through it
  // then clears the active object.
  Find("LockPoint").SetTag("Interactive");
  pilot.Walk({0, -1}, 3);
  EXPECT_TRUE(PlayerInput::ActiveObject().IsNull());
}

TEST_F(StatesTest, TelekinesisTakesThePadUntilTheNextClickOrDeath) {
  StartLevel(R"(
    - {template: templates/artifact/telekinesis_object.yaml, name: Crate, position: [0, 0.5, 4]}
  )");
  pilot.LookAt(Find("Crate").position());
  pilot.Click();
  EXPECT_EQ(state(), State::kTK);
  pilot.Walk({0, 1}, 0.3f);
  EXPECT_LT(Length(Pilot::Feet()), 0.05f);
  pilot.Click();
  EXPECT_EQ(state(), State::kOnGround);

  pilot.LookAt(Find("Crate").position());
  pilot.Click();
  ASSERT_EQ(state(), State::kTK);
  // Death is caused while the crate is held. It has to drop the active object as well as change
  // the state, and the walk after the respawn shows that the pad moves the player again.
  player().Die();
  EXPECT_EQ(state(), State::kDead);
  EXPECT_TRUE(PlayerInput::ActiveObject().IsNull());
  WaitUntilReady();
  pilot.Walk({0, -1}, 1);
  EXPECT_LT(Pilot::Feet().z, -2);
}

TEST_F(StatesTest, ARigWithoutItsDisplayPiecesStillWalksFliesAndTurns) {
  // What only shows the player's state, and can go without the player's being stuck.
  constexpr std::string_view kPieces[] = {"animator",
                                          "JetpackFuelMeter",
                                          "ForwardDirection",
                                          "CameraRoot",
                                          "AnimRig",
                                          "AnimRigAttachHelmetOn",
                                          "AnimRigAttachHelmetOff",
                                          "LeftArmLight",
                                          "RightArmLight",
                                          "Helmet",
                                          "HelmetIris",
                                          "Reticle",
                                          "ScanBeam",
                                          "ScanCam",
                                          "ScanPercentRig",
                                          "ScanPercentageText",
                                          "ScanPercentageProgressBar",
                                          "ScanMessageTemplate",
                                          "ScanMessage",
                                          "ScanMessageFader",
                                          "ArtifactSphere",
                                          "playerLight",
                                          "InGameMenu"};
  std::string missing;
  // Gives "animator: null, JetpackFuelMeter: null, " and so on. YAML allows the comma left at the
  // end inside braces.
  for (const std::string_view piece : kPieces) missing += fmt::format("{}: null, ", piece);
  // Each entry is the text that goes between the braces of the rig's overrides. The first passes
  // through fmt::format, so its literal braces are doubled; the second is a plain string with
  // single ones.
  const std::pair<const char*, std::string> kRigs[] = {
      {"without the pieces",
       fmt::format("Player: {{components: [PlayerController: {{{}}}]}}", missing)},
      {"with a fuel meter that has nothing to show",
       "Player/CameraRoot/Head/FuelMeter: {components: [JetpackFuelMeter: {FuelMeterImage: "
       "null}]}"},
  };
  for (const auto& [rig, overrides] : kRigs) {
    SCOPED_TRACE(rig);
    Restart();
    // The boot scene is written out here so that the overrides can be put on the rig. The level is
    // added and loaded afterwards, as it needs the persistent objects and the player.
    LoadScene(fmt::format(R"(objects:
      - template: templates/framework/persistent.yaml
      - {{template: templates/player/rig.yaml, overrides: {{{}}}}})",
                          overrides),
              "TestBoot", LoadMode::kSingle);
    AddLevel("- {name: Far, position: [0, 0, 40]}");
    ASSERT_TRUE(Scenes::Get().LoadNow("WAD_TEST_000"));
    WaitUntilReady();

    pilot.Face(0, 0);
    // Distances are measured from where the rig stands, so the test does not depend on an exact
    // starting point. The first walk must change z alone, and the one after the right turn x
    // alone.
    Vec3 from = Pilot::Feet();
    pilot.Walk({0, 1}, 1);
    EXPECT_GT(Pilot::Feet().z - from.z, 0.5f) << "walks ahead";
    EXPECT_NEAR(Pilot::Feet().x, from.x, 0.05f);

    pilot.SnapTurn(Pilot::Turn::kRight);
    EXPECT_NEAR(player().GlobalForwardYaw(), 90, 0.1);
    from = Pilot::Feet();
    pilot.Walk({0, 1}, 1);
    EXPECT_GT(Pilot::Feet().x - from.x, 0.5f) << "walks the way it now faces";
    EXPECT_NEAR(Pilot::Feet().z, from.z, 0.05f);

    pilot.Fly(1);
    EXPECT_EQ(state(), State::kJetPack);
    EXPECT_GT(Pilot::Feet().y, 0.5f);
    EXPECT_TRUE(Reaches(State::kOnGround));
  }
}

TEST_F(StatesTest, ArmLightsWithoutTheirAttachPointsStayOnTheArmsAndOpenTheMenu) {
  LoadScene(R"(objects:
    - template: templates/framework/persistent.yaml
    - template: templates/player/rig.yaml
      overrides:
        Player: {components: [PlayerController: {LeftArmLightAttach: null, RightArmLightAttach: null}]})",
            "TestBoot", LoadMode::kSingle);
  AddLevel("- {name: Far, position: [0, 0, 40]}");
  ASSERT_TRUE(Scenes::Get().LoadNow("WAD_TEST_000"));
  WaitUntilReady();
  // With no attach point to move to, each light has to remain somewhere beneath the player's
  // object.
  for (const Object* light : {player().LeftArmLight.get(), player().RightArmLight.get()}) {
    EXPECT_TRUE(light->IsWithin(player().object())) << light->path();
  }

  pilot.Face(0, 0);
  pilot.Walk({0, 1}, 2);
  // After two seconds of walking the light is still within half a unit of the elbow, so it travels
  // with the arm.
  EXPECT_LT(Distance(player().MenuLight()->position(), player().Elbow()->position()), 0.5f);
  EXPECT_TRUE(pilot.OpenMenu());
}

TEST_F(StatesTest, SnapTurnsTurnHeadAndArmTogetherWhileAllowed) {
  StartLevel(R"(
    - name: Tutorial
      components:
        - SnapTurnTutorial: {OnSnapTurn: [{target: /Sign, call: SetActive, with: true}]}
    - {name: Sign, active: false}
  )");
  // The yaws add up from one turn to the next, so the order matters: 0 + 90 = 90, 90 + 180 = 270,
  // 270 - 90 = 180.
  const std::pair<Pilot::Turn, float> turns[] = {
      {Pilot::Turn::kRight, 90}, {Pilot::Turn::kAround, 270}, {Pilot::Turn::kLeft, 180}};
  for (const auto& [turn, yaw] : turns) {
    pilot.SnapTurn(turn);
    EXPECT_NEAR(player().GlobalForwardYaw(), yaw, 0.1);
    EXPECT_NEAR(player().Elbow()->eulerAngles().y, yaw, 0.1);
  }
  EXPECT_TRUE(Find("Sign").activeSelf());
  EXPECT_NEAR(fade::Instance->Alpha(), 0, 0.01);

  // Two inputs that must not turn the player, checked together: a double click just 0.3 left of
  // the pad's middle, then a left turn while snap turns are disabled. The yaw stays at the 180
  // reached above.
  headset.Touch({-0.3f, 0});
  pilot.DoubleClick(Button::kTouchpad);
  player().EnableSnapRotate(false);
  pilot.SnapTurn(Pilot::Turn::kLeft);
  EXPECT_NEAR(player().GlobalForwardYaw(), 180, 0.1);
}

TEST_F(StatesTest, SwitchingHandsMovesTheArtifactAndMirrorsTheElbow) {
  StartLevel();
  player().ElbowOrientAngle = 45;
  player().ElbowYawOffset = -45;
  const Quat held = Euler(-20, 30, 0);
  headset.controller().orientation = held;
  Step();
  // The offset is multiplied on the right, so it turns about the controller's own axes. The throw
  // orientation below has its -30 degrees on the left, about the outer axes, and swapping the
  // factors would give another rotation.
  EXPECT_LT(Angle(player().RightElbow->rotation(), held * Euler(0, -45, 0)), 0.1f);
  // The pitch is a sine with the sign turned round: the controller at -20 degrees gives about
  // 0.342.
  EXPECT_NEAR(player().ElbowPitch, std::sin(20 * kDegToRad), 1e-4);
  EXPECT_LT(Angle(player().ElbowThrowOrientation, Euler(-30, 0, 0) * held), 0.1f);

  pilot.SwitchHands();
  // For the left hand the same yaw offset of -45 is applied as +45, and the elbow no longer in use
  // goes back to identity.
  EXPECT_LT(Angle(player().LeftElbow->rotation(), held * Euler(0, 45, 0)), 0.1f);
  EXPECT_EQ(player().RightElbow->localRotation(), kIdentity);
  EXPECT_TRUE(Throwable::Instance->VisTransform->IsWithin(*player().ArtifactAttachLeft));
}

}  // namespace
}  // namespace lodestone
