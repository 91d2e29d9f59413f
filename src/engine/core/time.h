#pragma once

#include <cstdint>

namespace lodestone {

/// The game's clock, in seconds. It stands still within a frame.
class Time {
 public:
  static constexpr float kFixedStep = 0.02f;
  /// A longer frame counts as this long.
  static constexpr float kMaxFrame = 0.1f;

  /// The length of this frame; `kFixedStep` inside a physics step. It can be 0.
  static float delta() { return delta_; }
  /// Since the engine started; inside a physics step, the time of that step.
  static double now() { return now_; }
  /// 0 before the first frame.
  static int64_t frame() { return frame_; }

 private:
  friend class Engine;
  static inline float delta_ = 0;
  static inline double now_ = 0;
  static inline int64_t frame_ = 0;
};

}  // namespace lodestone
