/*
 * Turns a button's raw input into state flags, hold and release times and a count of quick
 * repeated presses, with one `Process` call expected per frame.
 */
#include "game/player/button_info.h"

namespace lodestone {
namespace {

constexpr float kNeverPressedUpTime = 9999;

}  // namespace

void ButtonInfo::Init() {
  state = lastState = kNone;
  upTime = kNeverPressedUpTime;
  downTime = doubleClickTime = 0;
}

void ButtonInfo::Process(bool justDown, bool justUp, bool pressed, float dt) {
  lastState = state;
  state = kNone;

  if (justDown) {
    CountPress();
  } else {
    doubleClickTime += dt;
    if (doubleClickTime > DoubleClickTime()) doubleClickCount = 0;
  }
  if (justUp) state |= kJustUp;
  if (justDown || justUp) upTime = downTime = 0;

  if (pressed) {
    state |= kDown;
    if (!justDown) downTime += dt;
    upTime = 0;
  } else {
    downTime = 0;
    if (!justUp) upTime += dt;
  }
}

void ButtonInfo::CountPress() {
  // Assigned rather than added, so this must run before `Process` adds its other flags.
  state = kJustDown;
  // With a window of 0.5, presses at about 0, 0.2 and 0.4 form one run and bring the count to 2,
  // while one at 0.6 starts a new run.
  if (doubleClickTime > 0 && doubleClickTime < DoubleClickTime()) {
    // The window keeps running from the first press of the run.
    ++doubleClickCount;
    state |= kDoubleClick;
  } else {
    doubleClickTime = 0;
    doubleClickCount = 0;
  }
}

}  // namespace lodestone
