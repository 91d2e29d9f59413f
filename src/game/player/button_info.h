#pragma once

namespace lodestone {

/// One button over time: its edges in this frame, how long it has been up or down, and runs of
/// quick presses.
class ButtonInfo {
 public:
  /// Flags. `kUp` is never set.
  enum ButtonState { kNone = 0, kJustDown = 1, kJustUp = 2, kDown = 4, kUp = 8, kDoubleClick = 16 };

  void Init();
  /// Once per frame, with what the device reports.
  void Process(bool justDown, bool justUp, bool pressed, float dt);

  bool IsDown() const { return state & kDown; }
  bool JustDown() const { return state & kJustDown; }
  bool JustUp() const { return state & kJustUp; }
  /// On the frame of a press that follows the first of its run within `DoubleClickTime`.
  bool DoubleClicked() const { return state & kDoubleClick; }
  void ClearDoubleClick() { state &= ~kDoubleClick; }

  int State() const { return state; }
  int LastState() const { return lastState; }
  /// 0 on the frame of the press.
  float DownTime() const { return downTime; }
  /// 0 on the frame of the release.
  float UpTime() const { return upTime; }
  /// The presses of this run, not counting its first.
  int DoubleClickCount() const { return doubleClickCount; }
  static constexpr float DoubleClickTime() { return 0.5f; }

 private:
  void CountPress();

  int state = kNone;
  int lastState = kNone;
  float upTime = 999;
  float downTime = 0;
  float doubleClickTime = 0;  // Since the first press of the run.
  int doubleClickCount = 0;
};

}  // namespace lodestone
