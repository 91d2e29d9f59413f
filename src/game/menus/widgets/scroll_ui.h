#pragma once

#include <string>

#include "engine/core/component.h"

namespace lodestone {

class StateMachine;

/// Scrolls an object once each time it is enabled, then hides it and tells a state machine.
class ScrollUI final : public Component {
 public:
  /// Local heights.
  struct ScrollPositions {
    static void Describe(Type<ScrollPositions>& type);
    float Start = 0;
    float End = 0;
  };

  static void Describe(Type<ScrollUI>& type);

  void StartScroll();
  void StopScroll();

  /// This object when not set.
  Handle<Object> ScrollObjectTransform;
  ScrollPositions Scroll;
  float ScrollTime = 30;
  bool ScrollOnEnable = true;
  Handle<StateMachine> FSM;
  std::string FsmEvent = "animFwd";
  /// Its x and z are given to the scrolled object.
  Vec3 position;

 private:
  void OnEnable() override;
  void Update() override;
  void ScrollTo(float y);

  bool isScrolling = false;
  float timer = 0;
};

}  // namespace lodestone
