/*
 * Moves an object from one local height to another over a set time. Enabling the component calls
 * `StartScroll`, `Update` advances the timer and the height, and `StopScroll` ends the run once
 * the time is up. `isScrolling` gates `Update`, so an early `StopScroll` ends the movement as
 * well.
 */
#include "game/menus/widgets/scroll_ui.h"

#include "engine/fsm/state_machine.h"

namespace lodestone {

LODESTONE_REGISTER(ScrollUI);

void ScrollUI::ScrollPositions::Describe(Type<ScrollPositions>& type) {
  type.Field("Start", &ScrollPositions::Start);
  type.Field("End", &ScrollPositions::End);
}

void ScrollUI::Describe(Type<ScrollUI>& type) {
  type.Field("ScrollObjectTransform", &ScrollUI::ScrollObjectTransform);
  type.Field("Scroll", &ScrollUI::Scroll);
  type.Field("ScrollTime", &ScrollUI::ScrollTime);
  type.Field("ScrollOnEnable", &ScrollUI::ScrollOnEnable);
  type.Field("FSM", &ScrollUI::FSM);
  type.Field("FsmEvent", &ScrollUI::FsmEvent);
  type.Field("position", &ScrollUI::position);
  type.Method("StartScroll", &ScrollUI::StartScroll);
  type.Method("StopScroll", &ScrollUI::StopScroll);
}

void ScrollUI::StartScroll() {
  ScrollObjectTransform->SetActive(true);
  ScrollTo(Scroll.Start);
  isScrolling = true;
  timer = 0;
}

void ScrollUI::StopScroll() {
  isScrolling = false;
  ScrollObjectTransform->SetActive(false);
  // Sent last, so a machine that answers by calling `StartScroll` is not undone by the lines
  // above.
  if (FSM) FSM->SendEvent(FsmEvent);
}

void ScrollUI::OnEnable() {
  // Must come before `StartScroll`, which uses the handle unchecked.
  if (!ScrollObjectTransform) ScrollObjectTransform = object();
  StartScroll();
}

void ScrollUI::Update() {
  if (!isScrolling) return;
  timer += Time::delta();
  // From 0 to 100 in 30 s, a timer of 7.5 gives a quarter of the way, a height of 25.
  ScrollTo(Lerp(Scroll.Start, Scroll.End, DivideOr(timer, ScrollTime, 1)));
  if (timer >= ScrollTime) StopScroll();
}

void ScrollUI::ScrollTo(float y) {
  position.y = y;
  ScrollObjectTransform->SetLocalPosition(position);
}

}  // namespace lodestone
