#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/framework/localized_string.h"

namespace lodestone {

class StateMachine;

/// Types tutorial messages letter by letter, and tells a state machine as each is done. Its parent
/// object is the panel: activating that starts the typing.
class UI_Text final : public Component {
 public:
  static constexpr const char* suffix_GearVR = "_GearVR";

  static void Describe(Type<UI_Text>& type);

  /// Types the current message, or the first again after the last.
  void NextTextString();
  void SendFsmEvent();
  /// Turns the messages into their variants for this headset, once.
  void handlePlatform();
  Routine TypeText(std::string text);

  Handle<TextRenderer> TitleTextLabel;
  Handle<TextRenderer> TutorialTextLabel;
  LocalizedString TutorialTitle;
  std::vector<LocalizedString> TutorialMessages;
  std::vector<std::string> TextString;
  float TypeSpeed = 15;  ///< Characters per second.
  float WaitTime = 2;    ///< Seconds for which a finished message stays.
  bool Loop = true;
  /// Only `NextTextString` moves on.
  bool EventBased = false;
  bool DisableOnAwake = true;
  Handle<StateMachine> FSM;
  std::string FsmEvent = "animFwd";

 private:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

  size_t currentText = 0;
  bool platformSetup = false;
  RoutineId typing;
};

}  // namespace lodestone
