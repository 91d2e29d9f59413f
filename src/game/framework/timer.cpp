/*
 * Counts down by frame time and reports through flags for other code to poll. Starting rewinds the
 * countdown; each running frame lowers it and, at zero, raises a stop request that the following
 * update carries out.
 */
#include "game/framework/timer.h"

namespace lodestone {

LODESTONE_REGISTER(Timer);

void Timer::Describe(Type<Timer>& type) {
  type.Field("masterTimer", &Timer::masterTimer);
  type.Field("curTimer", &Timer::curTimer);
  type.Field("timerShouldStop", &Timer::timerShouldStop);
  type.Field("timerEnded", &Timer::timerEnded);
  type.Field("timerStarted", &Timer::timerStarted);
  type.Method("StartTimer", &Timer::StartTimer);
  type.Method("StopTimer", &Timer::StopTimer);
  type.Method("ResetTimer", &Timer::ResetTimer);
}

void Timer::StartTimer() {
  timerStarted = true;
  timerEnded = false;
  ResetTimer();
}

void Timer::StopTimer() {
  timerStarted = false;
  timerShouldStop = false;
  timerEnded = true;
}

void Timer::ResetTimer() { curTimer = masterTimer; }

void Timer::Start() { ResetTimer(); }

void Timer::Update() {
  if (timerShouldStop) {
    StopTimer();
  } else if (timerStarted) {
    curTimer -= Time::delta();
    // Not clamped: 0.01 left and a frame of 0.02 leave -0.01.
    timerShouldStop = curTimer <= 0;
  }
}

}  // namespace lodestone
