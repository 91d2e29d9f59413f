#pragma once

#include <vector>

namespace lodestone {

struct Node;
class Reader;

/// A value over time: cubic segments between keys, held beyond the first and last.
///
/// Content writes one number for a constant, or a list of keys. A key `[time, value]` joins its
/// neighbours with straight lines; `[time, value, slope]` and `[time, value, in, out]` give slopes.
class Curve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    float inSlope = 0;
    float outSlope = 0;
  };

  Curve() = default;
  /// `keys` are in order of time.
  explicit Curve(std::vector<Key> keys) : keys_(std::move(keys)) {}
  static Curve Linear(float startTime, float startValue, float endTime, float endValue);
  static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

  /// 0 for a curve without keys. At or after the last key's time, the last key's value.
  float Evaluate(float time) const;
  const std::vector<Key>& keys() const { return keys_; }
  float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

  void Read(const Node& node, Reader& reader);

 private:
  std::vector<Key> keys_;
};

}  // namespace lodestone
