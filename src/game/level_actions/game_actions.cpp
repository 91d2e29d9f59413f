// Level-script actions on the state of the game as a whole.

#include "engine/fsm/action.h"
#include "game/framework/game_controller.h"
#include "game/menus/main_menu.h"

namespace lodestone {
namespace {

/// A note for whoever reads the script. It is shown nowhere.
class QV_DebugLog final : public Action {
 public:
  static void Describe(Type<QV_DebugLog>& type) {
    type.Field("LogMessage", &QV_DebugLog::LogMessage);
  }

  std::string LogMessage;

 private:
  void OnEnter() override { Finish(); }
};
LODESTONE_REGISTER(QV_DebugLog);

/// Changes the option only: fonts and translations are not applied again here.
class QV_ChangeLanguage final : public Action {
 public:
  static void Describe(Type<QV_ChangeLanguage>& type) {
    type.Field("Language", &QV_ChangeLanguage::Language);
    type.Field("RestoreLanguage", &QV_ChangeLanguage::RestoreLanguage);
    type.Field("StoreCurrentLanguage", &QV_ChangeLanguage::StoreCurrentLanguage);
    type.Field("StoreLanguage", &QV_ChangeLanguage::StoreLanguage);
  }

  GameController::Language Language = GameController::Language::kEnglish;
  Param<int> RestoreLanguage;  ///< Takes the place of `Language`. Ignored if it is no language.
  Param<bool> StoreCurrentLanguage = true;
  Output<int> StoreLanguage;

 private:
  void OnEnter() override {
    if (GameController::Instance) Change(GameController::Instance->LocalOptions.LocalLanguage);
    Finish();
  }

  void Change(GameController::Language& current) const {
    if (StoreCurrentLanguage.Get()) StoreLanguage.Set(static_cast<int>(current));
    const int wanted =
        RestoreLanguage.isNone() ? static_cast<int>(Language) : RestoreLanguage.Get();
    if (wanted >= 0 && wanted < static_cast<int>(GameController::kLanguageCount)) {
      current = static_cast<GameController::Language>(wanted);
    }
  }
};
LODESTONE_REGISTER(QV_ChangeLanguage);

class QV_CheckFirstTimePlayed final : public Action {
 public:
  static void Describe(Type<QV_CheckFirstTimePlayed>& type) {
    type.Field("FirstTimePlayedEvent", &QV_CheckFirstTimePlayed::FirstTimePlayedEvent);
    type.Field("NotFirstTimePlayedEvent", &QV_CheckFirstTimePlayed::NotFirstTimePlayedEvent);
  }

  ActionEvent FirstTimePlayedEvent, NotFirstTimePlayedEvent;

 private:
  void OnEnter() override {
    const bool firstTime = MainMenu::Instance && MainMenu::Instance->AutoStartAct1();
    Send(firstTime ? FirstTimePlayedEvent : NotFirstTimePlayedEvent);
    Finish();
  }
};
LODESTONE_REGISTER(QV_CheckFirstTimePlayed);

/// Waits until the screen has faded in.
class LevalReady final : public Action {
 public:
  static void Describe(Type<LevalReady>& type) {
    type.Field("readyEvent", &LevalReady::readyEvent);
  }

  ActionEvent readyEvent;

 private:
  void OnUpdate() override {
    if (!GameController::Instance || !GameController::Instance->IsFadedIn()) return;
    Send(readyEvent);
    Finish();
  }
};
LODESTONE_REGISTER(LevalReady);

}  // namespace
}  // namespace lodestone
