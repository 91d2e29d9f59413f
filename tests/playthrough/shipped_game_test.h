#pragma once

#include "engine/device/devices.h"
#include "support/menu_test.h"
#include "walkthrough/walkthrough.h"

namespace lodestone::walkthrough {

/// The content as it ships, booted from the pack.
class ShippedGameTest : public MenuTest {
 protected:
  /// As the program starts.
  void Launch() {
    Restart(Source::kPack);
    pilot.Face(0, 0);
    ASSERT_TRUE(Scenes::Get().LoadNow(Scenes::Get().buildList().front()));
  }

  /// From the main menu of a player who has unlocked every act.
  void StartAct(int number) {
    for (int act = 1; act <= kActs; ++act) {
      const std::string marker = fmt::format("WAD_ACT{}_000", act);
      Devices::Get().preferences.SetString(marker, marker);
    }
    Launch();
    AwaitMainMenu(pilot);
    for (const std::string& row : Rows{"Play", "Acts", fmt::format("Act {}", number)}) Choose(row);
  }

  void ContinueInANewRun() {
    Launch();
    AwaitMainMenu(pilot);
    Choose("Play");
    Choose("Continue");
  }

  /// Back to a first run, with no engine running.
  void EraseData() {
    Shutdown();
    std::filesystem::remove_all(dataDirectory);
    headset = {};
  }

  /// A test's size: `usual` unless the environment gives another, for a long run.
  static int Amount(const char* variable, int usual) {
    const char* given = std::getenv(variable);
    return given ? std::stoi(given) : usual;
  }
};

}  // namespace lodestone::walkthrough
