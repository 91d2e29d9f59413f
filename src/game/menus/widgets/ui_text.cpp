/*
 * Runs a tutorial panel that types its messages one after another. `Awake` adapts the message IDs
 * to the headset and may hide the parent, and enabling starts again from the first message.
 * `NextTextString` launches the `TypeText` routine, which reveals the text, waits, advances
 * `currentText` and sends the event. It then goes on by itself, unless `EventBased` leaves that to
 * outside calls.
 */
#include "game/menus/widgets/ui_text.h"

#include "engine/fsm/state_machine.h"
#include "engine/text/text_renderer.h"
#include "engine/text/utf8.h"

namespace lodestone {

LODESTONE_REGISTER(UI_Text);

void UI_Text::Describe(Type<UI_Text>& type) {
  type.Field("TitleTextLabel", &UI_Text::TitleTextLabel);
  type.Field("TutorialTextLabel", &UI_Text::TutorialTextLabel);
  type.Field("TutorialTitle", &UI_Text::TutorialTitle);
  type.Field("TutorialMessages", &UI_Text::TutorialMessages);
  type.Field("TextString", &UI_Text::TextString);
  type.Field("TypeSpeed", &UI_Text::TypeSpeed);
  type.Field("WaitTime", &UI_Text::WaitTime);
  type.Field("Loop", &UI_Text::Loop);
  type.Field("EventBased", &UI_Text::EventBased);
  type.Field("DisableOnAwake", &UI_Text::DisableOnAwake);
  type.Field("FSM", &UI_Text::FSM);
  type.Field("FsmEvent", &UI_Text::FsmEvent);
  type.Method("NextTextString", &UI_Text::NextTextString);
  type.Method("SendFsmEvent", &UI_Text::SendFsmEvent);
  type.Method("handlePlatform", &UI_Text::handlePlatform);
}

void UI_Text::NextTextString() {
  if (TutorialMessages.empty()) return ReportFault("it has no messages");
  if (TypeSpeed <= 0) return ReportFault("its TypeSpeed must be above 0");
  // After the last of 3 messages `currentText` is 3, which wraps to 0 here.
  if (currentText >= TutorialMessages.size()) currentText = 0;
  // Two routines typing at once would fight over the label, and each move on by a message.
  typing.Stop();
  typing = StartRoutine(TypeText(TutorialMessages[currentText].Text()));
}

void UI_Text::SendFsmEvent() {
  if (FSM) FSM->SendEvent(FsmEvent);
}

void UI_Text::handlePlatform() {
  const GameController* game = GameController::Instance;
  // The flag is set only once a controller exists, so a call made too early can be repeated. A
  // second pass would append the suffix twice and spoil the IDs.
  if (!game || std::exchange(platformSetup, true)) return;
  const PlatformDevices device = game->CurrentPlatformConfig();
  if (device != PlatformDevices::kGearVR && device != PlatformDevices::kOculusGo) return;
  if (GameLanguage() == GameController::Language::kChineseTradional) return;
  for (LocalizedString& message : TutorialMessages) {
    if (!message.IsEmpty()) message.MessageID += suffix_GearVR;
  }
}

// Takes the text by value, because the routine outlives the call and a reference to a temporary
// would dangle after the first wait.
Routine UI_Text::TypeText(std::string text) {
  TutorialTextLabel->SetText(text);
  TutorialTextLabel->visibleCharacters = 0;
  // Each character has its moment, so that waits rounded up to whole frames do not add up.
  const double start = Time::now();
  const int length = CountCharacters(text);
  for (int shown = 1; shown <= length; ++shown) {
    TutorialTextLabel->visibleCharacters = shown;
    // At 15 characters per second, character 30 holds until 2 s after the start. When a slow frame
    // has passed that moment the wait is negative, and the next character appears without a pause.
    const auto wait = static_cast<float>(start + DivideOr(shown, TypeSpeed, 0) - Time::now());
    if (wait > 0) co_await Seconds(wait);
  }
  co_await Seconds(WaitTime);

  // The machine may answer at once, by asking for the next message or by hiding the panel.
  typing = {};
  // Advanced before the event, so a machine that calls `NextTextString` in reply gets the
  // following message.
  ++currentText;
  SendFsmEvent();
  // A running routine here means that the reply has already started a message, and starting
  // another would cut it off.
  if (EventBased || typing.running()) co_return;
  if (Loop || currentText < TutorialMessages.size()) NextTextString();
}

void UI_Text::Awake() {
  handlePlatform();
  if (!FSM) FSM = GetComponent<StateMachine>();
  if (DisableOnAwake && object().parent()) object().parent()->SetActive(false);
}

void UI_Text::OnEnable() {
  currentText = 0;
  if (EventBased) {
    // Replaces the configured time, so the event does not wait for a reading pause after the last
    // character.
    WaitTime = 0;
  } else {
    NextTextString();
  }
}

void UI_Text::Start() {
  if (TitleTextLabel && !TutorialTitle.IsEmpty()) TitleTextLabel->SetText(TutorialTitle.Text());
}

}  // namespace lodestone
