#pragma once

#include "engine/core/component.h"

namespace lodestone {

/// A countdown to poll. `timerEnded` is set in the frame after the one in which it reaches zero.
class Timer final : public Component {
 public:
  static void Describe(Type<Timer>& type);

  void StartTimer();
  void StopTimer();
  /// Winds the countdown back without starting or stopping it.
  void ResetTimer();

  float masterTimer = 1;
  float curTimer = 0;
  bool timerShouldStop = false;
  bool timerEnded = false;
  bool timerStarted = false;

 private:
  void Start() override;
  void Update() override;
};

}  // namespace lodestone
