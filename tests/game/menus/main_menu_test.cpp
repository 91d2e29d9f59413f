/*
 * Drives the main menu from launch to a loaded act and checks which rows it offers for the saved
 * state it finds. Launch restarts and loads the menu scene, OpenMenu also waits for the fade to
 * lift, and ArriveIn waits for an act's scene and checks that the menu has gone. Checkpoints,
 * markers and options outlast the restart within a test, so what is played or unlocked before
 * OpenMenu decides which rows appear.
 */
#include "game/menus/main_menu.h"

#include <gmock/gmock.h>

#include "engine/fsm/state_machine.h"
#include "engine/text/text_renderer.h"
#include "game/audio/gvr_audio_source.h"
#include "game/framework/check_point.h"
#include "game/framework/game_controller.h"
#include "support/menu_test.h"
#include "support/screenshot.h"

namespace lodestone {
namespace {

/// The real menu scene, with a bare room for each act that is started.
class MainMenuTest : public MenuTest {
 protected:
  // The trigger box is centred on z 4 and is 2 deep, so it reaches from z 3 to z 5. A player who
  // starts at z 0 stands outside it and has no checkpoint until they walk in.
  MainMenuTest() {
    for (const char* wad : {"WAD_ACT1_050", "WAD_ACT2_000"}) {
      AddLevel(R"(
        - template: templates/player/rig.yaml
        - name: Save
          position: [0, 1, 4]
          components:
            - BoxCollider: {isTrigger: true, size: 2}
            - CheckPoint: {SafeToRestartGameHere: true}
      )",
               {.name = wad});
    }
  }

  void Launch() {
    Restart();
    pilot.Face(0, 0);
    ASSERT_TRUE(Scenes::Get().LoadNow("MainMenu"));
  }

  // Needs something that keeps the menu from starting act one by itself: a checkpoint, an unlocked
  // act, the ForceMainMenu directory or a missing pack. Otherwise the act begins before the rows
  // are shown.
  void OpenMenu() {
    Launch();
    Step();
    ASSERT_TRUE(RunUntil([] { return GameController::Instance->IsFadedIn(); }));
  }

  void ArriveIn(const char* wad) {
    ASSERT_TRUE(RunUntil([&] { return Scenes::Get().Find(wad) != nullptr; }));
    WaitUntilReady();
    EXPECT_FALSE(MainMenu::Instance);
  }

  void PlayToTheFirstCheckpoint() {
    Launch();
    ArriveIn("WAD_ACT1_050");
    ASSERT_TRUE(pilot.WalkTo({0, 0, 4}));
  }

  // The marker serves as both key and value. Call it before OpenMenu, whose restart keeps the
  // preferences.
  static void Unlock(const char* marker) { Devices::Get().preferences.SetString(marker, marker); }
};

TEST_F(MainMenuTest, AFirstPlayStartsActOneWithoutShowingTheMenu) {
  Launch();
  // Long enough for the menu to decide, yet short enough that it still exists and can be asked
  // through Instance.
  Run(0.3f);
  EXPECT_TRUE(MainMenu::Instance->AutoStartAct1());
  EXPECT_EQ(Shown(), Rows());
  EXPECT_TRUE(GameController::Instance->IsFaded());
  ArriveIn("WAD_ACT1_050");
}

TEST_F(MainMenuTest, AScriptCanTellAFirstPlay) {
  AddLevel(R"(
    - name: Script
      components:
        - StateMachine:
            states:
              Ask: {do: [QV_CheckFirstTimePlayed: {FirstTimePlayedEvent: First}]}
              First: {}
  )",
           {.floor = false, .name = "Asking"});
  Launch();
  Step();
  // Additive loading keeps the menu scene in place while the script asks its question.
  ASSERT_TRUE(Scenes::Get().LoadNow("Asking", LoadMode::kAdditive));
  Step();
  EXPECT_TRUE(Get<StateMachine>("Script").IsInState("First"));
}

TEST_F(MainMenuTest, ARowSoundsItsHoverAndItsClickOnSourcesInTurn) {
  Unlock("WAD_ACT1_000");
  OpenMenu();
  Choose("Options");
  std::vector<AudioClip*> played;
  // Finding both clips at once shows that the click took another source than the hover. On one
  // shared source the later clip would have replaced the earlier.
  for (GvrAudioSource* bank : player().object().GetComponents<GvrAudioSource>()) {
    played.push_back(bank->clip());
  }
  EXPECT_THAT(played, testing::IsSupersetOf(
                          {player().AudioMenuHover.get(), player().AudioMenuItemClick.get()}));
}

TEST_F(MainMenuTest, ASavedGameCanBeContinuedOrAfterAWarningReplaced) {
  PlayToTheFirstCheckpoint();
  OpenMenu();
  EXPECT_EQ(Shown(), (Rows{"Play", "Options"}));
  Choose("Play");
  EXPECT_EQ(Shown(), (Rows{"Continue", "New Game", "Back"}));
  Choose("Continue");
  ArriveIn("WAD_ACT1_050");
  // The box is entered at z 3, before its centre, so the saved place may fall short of 4. The
  // tolerance accepts that and still rules out the start at z 0.
  EXPECT_NEAR(Pilot::Feet().z, 4, 1.5f);

  OpenMenu();
  Choose("Play");
  Choose("New Game");
  const Rows warning{"Start over? Your saved game will be lost.", "", "", "Delete and start",
                     "Back"};
  EXPECT_EQ(Shown(), warning);
  // The warning text is a row as well, and choosing it must change nothing.
  Choose("Start over?");
  EXPECT_EQ(Shown(), warning);
  Screenshot("main_menu_warning");
  Choose("Back");
  EXPECT_TRUE(CheckPoint::HaveCheckPoint());
  Choose("New Game");
  Choose("Delete and start");
  ArriveIn("WAD_ACT1_050");
  EXPECT_FALSE(CheckPoint::HaveCheckPoint());
  EXPECT_NEAR(Pilot::Feet().z, 0, 0.1f);
}

TEST_F(MainMenuTest, ActsUnlockInAChain) {
  // The third marker is left out, so the chain breaks there: the fourth counts for nothing and the
  // list ends at Act 2. Markers are no checkpoint either, hence no Continue row.
  for (const char* marker : {"WAD_ACT1_000", "WAD_ACT2_000", "WAD_ACT4_000"}) Unlock(marker);
  OpenMenu();
  Choose("Play");
  EXPECT_EQ(Shown(), (Rows{"New Game", "Acts", "Back"}));
  Choose("Acts");
  EXPECT_EQ(Shown(), (Rows{"Act 1", "Act 2", "Back"}));
  Choose("Act 2");
  ArriveIn("WAD_ACT2_000");
}

TEST_F(MainMenuTest, OptionsReachTheInGameMenuAndSurviveARestart) {
  // Nothing is saved or unlocked here, so without this directory the first play would skip the
  // menu.
  std::filesystem::create_directories(dataDirectory / "ForceMainMenu");
  OpenMenu();
  Choose("Options");
  EXPECT_EQ(Shown(),
            (Rows{"Helmet: Iris", "Reticle: Off", "Data privacy", "Back", "", "Quit game"}));
  Choose("Helmet");
  Choose("Reticle");
  // Looks at the first two rows alone, so that it serves the main menu and the in-game menu alike.
  // Iris is the last helmet mode, so a single choice wraps to Off.
  const auto expectChanged = [&] {
    const Rows rows = Shown();
    EXPECT_EQ(rows.at(0), "Helmet: Off");
    EXPECT_EQ(rows.at(1), "Reticle: On");
  };
  expectChanged();
  Choose("Back");
  Choose("Play");
  Choose("New Game");
  ArriveIn("WAD_ACT1_050");
  ASSERT_TRUE(pilot.OpenMenu());
  expectChanged();

  OpenMenu();
  Choose("Options");
  expectChanged();
}

TEST_F(MainMenuTest, SystemScreensOpenAndLeaveTheMenuUsable) {
  Unlock("WAD_ACT1_000");
  OpenMenu();
  Choose("Options");
  Choose("Data privacy");
  EXPECT_EQ(system.privacyPages, 1);
  Choose("Quit game");
  EXPECT_EQ(system.quitScreens, 1);
  pilot.Click(Button::kBack);
  EXPECT_EQ(system.quitScreens, 2);
  EXPECT_EQ(Shown(), (Rows{"Play", "Options"}));
}

TEST_F(MainMenuTest, AMissingPackShowsTheInstallFailure) {
  // Set before the launch, so that the menu finds no pack when it starts. The failure text then
  // replaces the usual rows, and no act starts.
  storageRoot = dataDirectory / "empty";
  OpenMenu();
  EXPECT_EQ(Shown(), (Rows{"BAD INSTALL!", "", "CHECK STORAGE AND", "REINSTALL."}));
}

TEST_F(MainMenuTest, EveryLanguageFitsItsRowsAtALegibleSize) {
  Unlock("WAD_ACT1_000");
  for (const std::string language : {"en", "de", "ja", "fr", "es", "it", "ko", "zh"}) {
    system.systemLocale = Locale{language, ""};
    OpenMenu();
    if (language == "en") Screenshot("main_menu");
    // Chosen by position, because the wording of the options row changes with the language.
    Choose(Shown().at(1));
    if (language == "en" || language == "de" || language == "ja") {
      Screenshot("main_menu_options_" + language);
    }
    for (const Object* row : MainMenu::Instance->MenuEntries) {
      const std::vector<TextRenderer*> texts = row->GetComponentsInChildren<TextRenderer>();
      TextRenderer &label = *texts.at(0), &value = *texts.at(1);
      SCOPED_TRACE(label.text());
      EXPECT_LE(label.layout().lines, 1);
      // Equal sizes mean that the text was not shrunk to fit its row.
      EXPECT_EQ(label.layout().size, label.format.size);
      if (!value.text().empty()) {
        EXPECT_LT(label.bounds().max.x, value.bounds().min.x);
      }
    }
  }
}

}  // namespace
}  // namespace lodestone
