/*
 * Places menu and tutorial components in small scenes and checks when they show, change and hide.
 * State machines listen at the far end of several of them, so a test can count the events sent or
 * let an event act back on the panel. Most checks run the game for a set time and then read the
 * component, so the durations in them follow from the speeds and fades under test.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio_source.h"
#include "engine/fsm/state_machine.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image_renderer.h"
#include "engine/ui/selectable.h"
#include "game/menus/fade_message.h"
#include "game/menus/widgets/ui_text.h"
#include "support/game_test.h"
#include "support/screenshot.h"

namespace lodestone {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class WidgetTest : public GameTest {
 protected:
  /// A hidden panel with two messages, the first of 30 characters, and a machine that counts them.
  void StartTypist(const std::string& fields) {
    // The plain and the _GearVR texts differ, so the text shown tells which key was used. The long
    // one is made of two-byte letters, so typing by bytes would be caught.
    AddFile("texts/en-us/test.yaml",
            "{A: a, B: b, A_GearVR: ääääääääääääääääääääääääääääää, B_GearVR: bbb}");
    // Count adds one and falls back to Idle, which leaves the machine ready for the next event.
    StartLevel(R"(
      - name: Counter
        components:
          - StateMachine:
              variables: {heard: 0}
              on: {animFwd: Count}
              states: {Idle: {}, Count: {do: [{Add: {variable: heard, amount: 1}}], then: Idle}}
      - name: Board
        children:
          - name: Typed
            components:
              - TextRenderer
              - UI_Text: {TutorialTextLabel: ., FSM: /Counter, )" +
               fields + "}");
    // The panel hides itself at the start, and typing begins when it is switched on.
    EXPECT_FALSE(Find("Board").activeSelf());
    Find("Board").SetActive(true);
  }

  static TextRenderer& Typed() { return Get<TextRenderer>("Typed"); }
  static int Heard() { return Get<StateMachine>("Counter").variables().Get<int>("heard"); }
};

TEST_F(WidgetTest, MessagesAreTypedByCharactersOnTimeAndLoop) {
  StartTypist("TutorialMessages: [A, B]");
  EXPECT_EQ(Typed().visibleCharacters, 1);
  // About 15 characters are typed in a second: one at once, and 16 after 1.03 seconds. The full 30
  // take some two seconds.
  Run(1.03f);
  EXPECT_EQ(Typed().visibleCharacters, 16);
  Run(2.9f);
  EXPECT_EQ(Typed().visibleCharacters, 30);
  EXPECT_EQ(Heard(), 0);
  // The message then stands for about two seconds more. The event is still missing after 3.93
  // seconds and has come by 4.08, together with the next text.
  Run(0.15f);
  EXPECT_EQ(Heard(), 1);
  EXPECT_EQ(Typed().text(), "bbb");
  Run(2.3f);
  EXPECT_EQ(Heard(), 2);
  // After the last message the first comes round again.
  EXPECT_THAT(Typed().text(), HasSubstr("ä"));
}

TEST_F(WidgetTest, AnEventBasedPanelWaitsToBeAskedAndChineseHasNoVariants) {
  system.systemLocale = Locale{"zh", ""};
  StartTypist("TutorialMessages: [A, B], EventBased: true");
  Run(1);
  EXPECT_EQ(Typed().text(), "");
  int asked = 0;
  // Three requests for two messages make the list wrap from b to a. Each request sends exactly one
  // event, so the machine's count keeps pace.
  for (const char* expected : {"a", "b", "a"}) {
    Get<UI_Text>("Typed").NextTextString();
    Run(0.2f);
    EXPECT_EQ(Typed().text(), expected);
    EXPECT_EQ(Heard(), ++asked);
  }
}

TEST_F(WidgetTest, AMachineMayHideALoopingPanelWhenItsMessageEnds) {
  StartLevel(R"(
    - name: Script
      components:
        - StateMachine:
            on: {animFwd: Hide}
            states: {Idle: {}, Hide: {do: [Deactivate: /Board]}}
    - name: Board
      children:
        - name: Typed
          components:
            - TextRenderer
            - UI_Text:
                {TutorialTextLabel: ., FSM: /Script, TutorialMessages: [TUT/TK], TypeSpeed: 500}
  )");
  Find("Board").SetActive(true);
  EXPECT_TRUE(RunUntil([] { return !Find("Board").activeSelf(); }));
  // The event hides the board while the panel is still dealing with the end of its message. A new
  // start would show a single character, so more than one means that the loop stopped with the
  // board.
  Run(1);
  EXPECT_GT(Typed().visibleCharacters, 1) << "the message must not have begun again";
}

TEST_F(WidgetTest, NoMessagesOrNoSpeedIsAContentError) {
  for (const auto& [fields, error] : {std::pair("TutorialMessages: []", "no messages"),
                                      {"TutorialMessages: [A], TypeSpeed: 0", "TypeSpeed"}}) {
    Restart();
    StartTypist(fields);
    Run(1);
    // Exactly one error is accepted after a whole second, so a fault reported anew each frame
    // would fail here too.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(error)));
  }
}

TEST_F(WidgetTest, ATutorialShowsWhileThePlayerIsInItsVolume) {
  StartLevel(R"(
    - template: templates/menus/tutorial.yaml
      with: {title: TUT/TK_TITLE, messages: [TUT/TK], volume: [4, 4, 4], panel: [0, 2.2, 3]}
      position: [0, 0, 4]
  )");
  Object& panel = Find("Tutorial/Panel");
  EXPECT_FALSE(panel.activeSelf());
  // A volume 4 deep around z 4 begins at z 2. This walk ends on its near edge, and the later one
  // to z 0 leaves it.
  ASSERT_TRUE(pilot.WalkTo({0, 0, 2}));
  EXPECT_TRUE(Get<AudioSource>("Typist").isPlaying());
  Run(3);
  EXPECT_EQ(Get<TextRenderer>("Tutorial/Panel/Title").text(), "Telekinesis");
  Screenshot("tutorial");
  ASSERT_TRUE(pilot.WalkTo({0, 0, 0}));
  EXPECT_FALSE(panel.activeSelf());
}

TEST_F(WidgetTest, AMessageFadesInAfreshAndHidesItself) {
  StartLevel(R"(
    - {template: templates/menus/message_panel.yaml, with: {text: Hello}, position: [0, 2, 4]}
  )");
  FadeMessage& message = Get<FadeMessage>("Message");
  message.ShowMessage();
  Run(1);
  message.HideMessage();
  Run(0.25f);
  // A quarter of a second takes away a third of the opacity, so a full fade lasts 0.75 seconds.
  EXPECT_NEAR(message.GUIText->color.a, 0.67f, 0.03f);
  message.ShowMessage();
  Run(0.25f);
  // Showing starts again from nothing and reaches a third. Carrying on from 0.67 would have
  // reached full opacity.
  EXPECT_NEAR(message.Background->color.a, 0.33f, 0.03f);
  message.HideMessage();
  // Hiding starts from the present third, which is gone after 0.25 seconds. Only then does the
  // object switch itself off.
  Run(0.3f);
  EXPECT_FALSE(message.object().activeSelf());
}

TEST_F(WidgetTest, TheCreditsFadeScrollAndReportTheirEnd) {
  StartLevel(R"(
    - template: templates/menus/credits.yaml
      with: {finished: {event: Over, to: ../Ending}}
      position: [0, 2, 7]
    - name: Ending
      components: [{StateMachine: {states: {Waiting: {on: {Over: Done}}, Done: {}}}}]
  )");
  Find("Credits").SetActive(true);
  Run(1.25f);
  // Half the opacity after 1.25 seconds means a fade of 2.5 seconds.
  EXPECT_NEAR(Get<TextRenderer>("Credits/Title").color.a, 0.5f, 0.03f);
  ASSERT_TRUE(RunUntil([] { return Find("Roll").activeSelf(); }));
  Run(15);
  EXPECT_FALSE(Find("Credits/Title").activeSelf());
  EXPECT_NEAR(Find("Roll").localPosition().y, 4.5f, 0.05f);
  Screenshot("credits");
  Run(15.1f);
  EXPECT_FALSE(Find("Roll").activeSelf());
  // The end is reported some time after the roll has gone, so the machine gets up to seven seconds
  // to hear of it.
  EXPECT_TRUE(RunUntil([] { return Get<StateMachine>("Ending").stateName() == "Done"; }, 7));
}

TEST_F(WidgetTest, OnlyTheObjectsOfTheHeadsetInUseAreShown) {
  // Both children begin in the wrong state, so the switcher has to change each of them. The null
  // in the list must be passed over, and the dot names the switcher's own image.
  StartLevel(R"(
    - name: Switcher
      components:
        - ImageRenderer
        - TutorialUIPlatformSwitcher: {GearVRObjects: [Gear, null], ViveFocusObjects: [Vive],
                                       OriginalArmImages: [.]}
      children: [{name: Gear, active: false}, {name: Vive}]
  )");
  EXPECT_TRUE(Find("Gear").activeSelf());
  EXPECT_FALSE(Find("Vive").activeSelf());
  EXPECT_FALSE(Get<ImageRenderer>("Switcher").enabled());
}

TEST_F(WidgetTest, AnInteractiveItemDrivesItsButton) {
  StartLevel(R"(
    - name: Button
      components:
        - InteractiveItem
        - PushButton: {onClick: [{target: Bulb, call: SetActive, with: true}]}
        - VRInteractiveButton
      children: [{name: Bulb, active: false}]
  )");
  Get<InteractiveItem>("Button").Down();
  // Pressing down selects the button but does not fire it. The bulb stays off until the click.
  EXPECT_EQ(EventSystem::current()->selected(), &Find("Button"));
  EXPECT_FALSE(Find("Bulb").activeSelf());
  Get<InteractiveItem>("Button").Click();
  EXPECT_TRUE(Find("Bulb").activeSelf());
}

}  // namespace
}  // namespace lodestone
