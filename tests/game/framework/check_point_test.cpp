/*
 * The tests save at checkpoints in a level and then continue from them, often after a restart that
 * stands in for a new process. A save has two parts written in the background: an archive file,
 * ending in .RCP if restartable and .CP if not, and three preferences that record the last
 * checkpoint. Many tests make a chosen step of a write fail or take long, then check that file and
 * record still agree. Reading the results has to wait for the pending writes, which Stored does by
 * itself.
 */
#include "game/framework/check_point.h"

#include <gmock/gmock.h>

#include <fstream>
#include <thread>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/core/files.h"
#include "engine/paths/path_mover.h"
#include "engine/physics/collider.h"
#include "game/framework/check_point_fsm.h"
#include "game/framework/game_controller.h"
#include "game/framework/saves/archive.h"
#include "game/framework/saves/save_files.h"
#include "support/game_test.h"

namespace lodestone {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

// Bridge lies on the player's way along z and saves when walked through; Tower and Ledge are far
// off to the side and are saved by call. Marker turns active when Bridge is loaded, and Echo when
// the script receives CPRestart, so the two show which checkpoint was restored and that the event
// arrived. Bridge saves Crate and Script as single objects, and Machine with everything below it.
constexpr const char* kLevel = R"(
  - template: templates/framework/checkpoint.yaml
    name: Bridge
    position: [0, 0, 6]
    with: {objects: [/Crate, /Script], trees: [/Machine]}
    components: [{CheckPoint: {activeOnLoad: [/Marker]}}]
  - {template: templates/framework/checkpoint.yaml, name: Tower, position: [30, 0, 0]}
  - {template: templates/framework/checkpoint.yaml, name: Ledge, position: [60, 0, 0], with: {restartable: false}}
  - {name: Marker, active: false}
  - {name: Echo, active: false}
  - {name: Crate, position: [9, 1, 0], components: [BoxCollider]}
  - name: Script
    components:
      - CheckPointFsm: {ScriptsToCheckPoint: [.]}
      - StateMachine:
          on: {CPRestart: Restarted}
          states: {Waiting: {}, Restarted: {do: [{Activate: /Echo}]}}
  - name: Machine
    components: [{CardinalPath: {nodes: [[0, 9, 0], [0, 9, 50]]}}]
    children:
      - name: Cart
        components: [{PathMover: {path: ..}}]
      - name: Piston
        components: [{Animation: {clip: {name: Stroke, length: 100}}}]
      - name: Dial
        components:
          - Animator:
              controller:
                parameters: {Pace: float, Mode: int, Lit: bool, Kick: trigger}
                states: {Rest: {}, Spin: {clip: {length: 100}}}
)";

class CheckPoints : public GameTest {
 protected:
  CheckPoints() { StartLevel(kLevel); }
  // The fault outlives a test unless it is removed, and would then break the writes of the next
  // one.
  ~CheckPoints() override { SetWriteFault({}); }

  static void Save(std::string_view name) { Get<CheckPoint>(name).Save(true); }
  static std::string Stored(std::string_view key) {
    SaveFiles::Get().Wait();
    return Devices::Get().preferences.GetString(key);
  }
  static fs::path File(std::string_view name) {
    return Devices::Get().storage.dataDirectory() / fmt::format("WAD_TEST_000.{}", name);
  }
  void ContinueInANewProcess() {
    Restart();
    BootGame();
    ASSERT_TRUE(CheckPoint::HaveCheckPoint());
    // Only starts the load; LastCheckPoint is set once the level has come up, hence the wait. A
    // failed ASSERT in this helper ends the helper alone, not the test that called it.
    CheckPoint::RestartFromLastCheckPoint();
    ASSERT_TRUE(RunUntil([] { return CheckPoint::LastCheckPoint != nullptr; }));
  }
};

TEST_F(CheckPoints, WhatOneProcessSavesTheNextRestores) {
  Find("Crate").SetPose({9, 2, 3}, Euler(0, 40, 0));
  Find("Crate").SetLocalScale(Vec3(2));
  Get<Collider>("Crate").SetEnabled(false);
  Get<CheckPointFsm>("Script").SaveState3(42);
  Get<PathMover>("Cart").SetDistance(17);
  Find("Cart").SetActive(false);
  Get<Animation>("Piston").Play();
  Get<Animation>("Piston").defaultState()->time = 30;
  Animator& turning = Get<Animator>("Dial");
  turning.Play("Spin", 0.5f);
  turning.SetFloat("Pace", 1.5f);
  turning.SetInt("Mode", 3);
  turning.SetBool("Lit", true);
  turning.SetTrigger("Kick");
  // Leads right through Bridge, which saves on the way. All the changes above must come before it.
  ASSERT_TRUE(pilot.WalkTo({0, 0, 12}));
  EXPECT_EQ(Stored("LastCheckPointPath"), File("Bridge.RCP"));
  EXPECT_EQ(Stored("LastCheckPointWad"), "WAD_TEST_000");
  // The name is the scene's without its WAD_ prefix, a dot and the object's name.
  EXPECT_EQ(Stored("LastCheckPointName"), "TEST_000.Bridge");

  ContinueInANewProcess();
  EXPECT_EQ(Find("Crate").position(), Vec3(9, 2, 3));
  EXPECT_NEAR(Find("Crate").eulerAngles().y, 40, 0.01f);
  EXPECT_EQ(Find("Crate").localScale(), Vec3(2));
  EXPECT_FALSE(Get<Collider>("Crate").enabled());
  EXPECT_EQ(Get<CheckPointFsm>("Script").GetState3(), 42);
  EXPECT_EQ(Get<PathMover>("Cart").distance(), 17);
  EXPECT_FALSE(Find("Cart").activeSelf());
  EXPECT_TRUE(Get<Animation>("Piston").isPlaying());
  // The animation plays on from 30 both before the save and after the restore, so any time from 30
  // to 34 is accepted. The animator's 0.52 allows for the same: its clip is 100 long and started
  // half way.
  EXPECT_NEAR(Get<Animation>("Piston").defaultState()->time, 32, 2);
  const Animator& dial = Get<Animator>("Dial");
  EXPECT_TRUE(dial.IsInState("Spin"));
  EXPECT_NEAR(dial.normalizedTime(), 0.52f, 0.02f);
  EXPECT_EQ(dial.GetFloat("Pace"), 1.5f);
  EXPECT_EQ(dial.GetInt("Mode"), 3);
  EXPECT_TRUE(dial.GetBool("Lit"));
  // Unlike the other parameters, a pending trigger is not carried over.
  EXPECT_FALSE(dial.GetBool("Kick"));
  EXPECT_TRUE(Find("Marker").activeSelf());

  const auto written = fs::last_write_time(File("Bridge.RCP"));
  WaitUntilReady();
  EXPECT_TRUE(Find("Echo").activeSelf());
  EXPECT_NEAR(Pilot::Feet().z, 3.7f, 0.3f) << "where the player entered the volume";
  // Walks into the restored checkpoint, which must not save a second time.
  ASSERT_TRUE(pilot.WalkTo({0, 0, 6}));
  SaveFiles::Get().Wait();
  EXPECT_EQ(fs::last_write_time(File("Bridge.RCP")), written)
      << "a restored checkpoint stays as it is";
}

TEST_F(CheckPoints, AFailureAtAnyStepLeavesTheEarlierSaveAndContinue) {
  using enum WriteStep;
  Save("Bridge");
  SaveFiles::Get().Wait();
  const auto earlier = ReadWholeFile(File("Bridge.RCP"), 1 << 20);
  ASSERT_TRUE(earlier);
  for (const WriteStep failing : {kCreate, kWrite, kSync, kClose, kRename, kSyncDirectory}) {
    SCOPED_TRACE(static_cast<int>(failing));
    SetWriteFault([failing](const fs::path& file, WriteStep step) {
      // Only the archive files fail, so the preferences could still be written and would show a
      // record that had moved on too early.
      return step == failing && file.extension() == ".RCP" ? ENOSPC : 0;
    });
    Find("Crate").SetPosition({7, 7, 7});
    const bool replaces = failing == kSyncDirectory;  // By then the new file is whole and in place.
    // Saving Bridge again with this fault would put the changed crate into the earlier file, so
    // here only Tower is saved. That is also why one error is expected instead of two.
    if (!replaces) Save("Bridge");
    Save("Tower");

    EXPECT_EQ(Stored("LastCheckPointName"), "TEST_000.Bridge");
    EXPECT_TRUE(CheckPoint::HaveCheckPoint());
    EXPECT_EQ(ReadWholeFile(File("Bridge.RCP"), 1 << 20), earlier);
    EXPECT_THAT(TakeErrors(), testing::AllOf(testing::SizeIs(replaces ? 1 : 2),
                                             testing::Each(HasSubstr("No space left"))));
    SetWriteFault({});
    ContinueInANewProcess();
    EXPECT_EQ(CheckPoint::LastCheckPoint->object().name(), "Bridge");
    // The crate is where the first save saw it, not at {7, 7, 7}.
    EXPECT_EQ(Find("Crate").position(), Vec3(9, 1, 0));
  }
}

TEST_F(CheckPoints, ACrashBetweenFileAndRecordLeavesTheCheckPointFreeToSaveAgain) {
  Save("Tower");
  SetWriteFault([bridge = File("Bridge.RCP")](const fs::path&, WriteStep step) {
    // Nothing new can be created once Bridge's file is in place, so the file is written but the
    // record that should follow it is not.
    return step == WriteStep::kCreate && fs::exists(bridge) ? EIO : 0;
  });
  Save("Bridge");
  // The fault stays on through the restart, so the record cannot be written late during shutdown
  // either.
  Restart();
  SetWriteFault({});
  TakeErrors();

  ContinueInANewProcess();
  WaitUntilReady();
  EXPECT_EQ(CheckPoint::LastCheckPointName, "TEST_000.Tower");
  // Bridge's file exists, but the record names Tower, so Bridge was not loaded.
  EXPECT_FALSE(Find("Marker").activeSelf());
  ASSERT_TRUE(pilot.WalkTo({0, 0, 6}));
  // A file left without its record must not make Bridge count as already saved.
  EXPECT_EQ(Stored("LastCheckPointName"), "TEST_000.Bridge");
}

TEST_F(CheckPoints, DyingRestoresFromMemoryWhenTheDiskIsFull) {
  SetWriteFault(
      [](const fs::path& file, WriteStep) { return file.extension() == ".RCP" ? ENOSPC : 0; });
  ASSERT_TRUE(pilot.WalkTo({0, 0, 12}));
  EXPECT_FALSE(CheckPoint::HaveCheckPoint());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Could not save")));

  Find("Crate").SetPosition({7, 7, 7});
  player().Die();
  WaitUntilReady();
  // Nothing reached the disk, so this position can only come from the archive kept in memory.
  EXPECT_EQ(Find("Crate").position(), Vec3(9, 1, 0));
  EXPECT_NEAR(Pilot::Feet().z, 3.7f, 0.3f);
}

TEST_F(CheckPoints, ANewGameIsNotFollowedByASaveThatWasStillBeingWritten) {
  SetWriteFault([](const fs::path&, WriteStep step) {
    // Delays each rename so that both saves are still unfinished when DeleteGame is called.
    if (step == WriteStep::kRename) std::this_thread::sleep_for(50ms);
    return 0;
  });
  Save("Bridge");
  Save("Ledge");
  CheckPoint::DeleteGame();

  Restart();
  BootGame();
  EXPECT_FALSE(CheckPoint::HaveCheckPoint());
  EXPECT_EQ(Stored("LastCheckPointWad"), "");
  EXPECT_FALSE(fs::exists(File("Bridge.RCP")));
  EXPECT_FALSE(fs::exists(File("Ledge.CP")));
}

TEST_F(CheckPoints, ADeletedSaveIsForgottenAndItsCheckPointSavesAgain) {
  Save("Tower");
  Save("Bridge");
  Get<CheckPoint>("Tower").Delete();
  SaveFiles::Get().Wait();
  EXPECT_FALSE(fs::exists(File("Tower.RCP")));
  EXPECT_EQ(Stored("LastCheckPointName"), "TEST_000.Bridge") << "another's record stays";
  EXPECT_TRUE(CheckPoint::HaveCheckPoint());

  // The same deletion by message, this time of the checkpoint that the record names, so the record
  // has to go as well.
  Find("Bridge").SendMessage("Delete");
  SaveFiles::Get().Wait();
  EXPECT_FALSE(fs::exists(File("Bridge.RCP")));
  for (const char* key : {"LastCheckPointPath", "LastCheckPointWad", "LastCheckPointName"}) {
    EXPECT_EQ(Stored(key), "") << key;
  }
  EXPECT_FALSE(CheckPoint::HaveCheckPoint());

  Find("Crate").SetPosition({7, 7, 7});
  ASSERT_TRUE(pilot.WalkTo({0, 0, 12}));
  EXPECT_EQ(Stored("LastCheckPointName"), "TEST_000.Bridge");
  ContinueInANewProcess();
  EXPECT_EQ(Find("Crate").position(), Vec3(7, 7, 7)) << "the new save, not the deleted one";
}

TEST_F(CheckPoints, ContentReachesTheRecordOfTheLastCheckPoint) {
  Save("Tower");
  Save("Bridge");
  // These methods act on the record shared by all checkpoints, so it does not matter which one
  // receives the call.
  CheckPoint& any = Get<CheckPoint>("Ledge");
  const auto call = [&](std::string_view method, std::vector<Value> arguments = {}) {
    EXPECT_TRUE(any.Call(method, arguments)) << method;
  };
  const std::string tower = File("Tower.RCP").string();
  call("SetLastCP", {tower, std::string("WAD_TEST_000"), std::string("TEST_000.Tower")});
  // The record now names a checkpoint by text alone, so there is no object to point to.
  EXPECT_EQ(CheckPoint::LastCheckPoint, nullptr);
  EXPECT_EQ(CheckPoint::LastCheckPointName, "TEST_000.Tower");
  EXPECT_EQ(Stored("LastCheckPointName"), "TEST_000.Bridge") << "only set, not stored";
  call("SaveLastCPInfo");
  EXPECT_EQ(Stored("LastCheckPointPath"), tower);
  EXPECT_EQ(Stored("LastCheckPointName"), "TEST_000.Tower");

  call("InitCheckPointInfo");
  // Only the values in memory are cleared; the stored ones survive, as the restore below shows.
  EXPECT_EQ(CheckPoint::LastCheckPointPath, "");
  EXPECT_FALSE(CheckPoint::HaveCheckPoint());
  call("RestoreLastCPInfo");
  EXPECT_EQ(CheckPoint::LastCheckPointPath, tower);
  EXPECT_EQ(CheckPoint::LastCheckPointWad, "WAD_TEST_000");
  EXPECT_TRUE(CheckPoint::HaveCheckPoint());
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(CheckPoints, ContinuingDropsOnlyTheLaterSavesThatAreNotRestartable) {
  Save("Bridge");
  Save("Ledge");
  // Ledge was saved later but is not restartable, so it does not become the place to continue
  // from.
  EXPECT_EQ(Stored("LastCheckPointName"), "TEST_000.Bridge");
  for (const auto& [name, later] : {std::pair{"A.CP", 5s}, {"B.CP", 15s}, {"C.RCP", 15s}}) {
    fs::copy_file(File("Ledge.CP"), File(name));
    // Ages are set relative to Bridge's file. A at 5 s later is kept and B at 15 s is dropped, so
    // a file must be later by some margin to go; C is as late as B but stays because it is
    // restartable.
    fs::last_write_time(File(name), fs::last_write_time(File("Bridge.RCP")) + later);
  }
  ContinueInANewProcess();
  EXPECT_TRUE(fs::exists(File("A.CP")));
  EXPECT_FALSE(fs::exists(File("B.CP")));
  EXPECT_TRUE(fs::exists(File("C.RCP")));
}

TEST_F(CheckPoints, AnOldOrDamagedFileIsNoSaveAndIsReplaced) {
  Archive old("Bridge", true);
  old.version = 12;
  // The length is given because the text starts with a zero byte, which would otherwise end it at
  // once.
  for (const std::string& bytes : {EncodeArchive(old), std::string("\0\1garbage", 9)}) {
    std::ofstream(File("Bridge.RCP"), std::ios::binary) << bytes;
    Restart();
    StartLevel(kLevel);
    // Bridge turns Marker active when it loads a save, so an inactive Marker means that the file
    // was refused.
    EXPECT_FALSE(Find("Marker").activeSelf());
    ASSERT_TRUE(pilot.WalkTo({0, 0, 6}));
    EXPECT_NE(CheckPoint::LoadFile(File("Bridge.RCP")), nullptr);
  }
}

TEST_F(CheckPoints, NoNameOrStoredPathLeadsOutOfTheDataDirectory) {
  const fs::path data = Devices::Get().storage.dataDirectory();
  EXPECT_EQ(fs::path(CheckPoint::GetPath("/../../x", "../..", true)).parent_path(), data);

  Save("Bridge");
  SaveFiles::Get().Wait();
  const fs::path outside = data / "elsewhere" / "Other.RCP";
  fs::create_directory(outside.parent_path());
  fs::copy_file(File("Bridge.RCP"), outside);
  // The file is a valid save, so it is refused for its place alone.
  EXPECT_EQ(CheckPoint::LoadFile(outside), nullptr);
  // The second path begins with the data directory's parent and comes back in, so comparing the
  // start of the text would not be enough.
  for (const fs::path& forged : {outside, data / ".." / data.filename() / "elsewhere/Other.RCP"}) {
    Devices::Get().preferences.SetString("LastCheckPointPath", forged);
    CheckPoint::RestoreLastCPInfo();
    EXPECT_FALSE(CheckPoint::HaveCheckPoint());
  }
  CheckPoint::DeleteGame();
  // Deleting the game must not follow the forged path either.
  EXPECT_TRUE(fs::exists(outside));
}

TEST_F(CheckPoints, APlayerWhoSpawnsInsideSavesEvenIfTheFirstFrameIsLong) {
  // Set before the scene loads so that its very first frame is already a long one.
  frameTime = 0.05f;
  LoadScene("objects: [{template: templates/framework/checkpoint.yaml, name: Spawn}]",
            "WAD_TEST_100");
  Step(3);
  EXPECT_EQ(CheckPoint::LastCheckPointName, "TEST_100.Spawn");
}

TEST_F(CheckPoints, ASceneThatIsNoWadNeverSaves) {
  LoadScene("objects: [{template: templates/framework/checkpoint.yaml, name: Lobby}]", "Foyer");
  Step(5);
  // Standing in the volume for five steps did not save, and neither may a direct call, because the
  // scene's name lacks the WAD_ prefix.
  Save("Lobby");
  EXPECT_EQ(CheckPoint::LastCheckPoint, nullptr);
}

}  // namespace
}  // namespace lodestone
