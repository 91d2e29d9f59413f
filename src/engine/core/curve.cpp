/*
 * Samples and reads curves made of cubic Hermite segments. `Evaluate` blends the two keys around a
 * time, using the slope that leaves the first and the one that enters the second. `Read` and the
 * factories settle those slopes beforehand.
 */
#include "engine/core/curve.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/node.h"

namespace lodestone {
namespace {

float SlopeBetween(const Curve::Key& a, const Curve::Key& b) {
  return DivideOr(b.value - a.value, b.time - a.time, 0);
}

}  // namespace

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
  const float slope = SlopeBetween({startTime, startValue}, {endTime, endValue});
  // With both slopes equal to the chord's, the cubic terms cancel and leave a straight line.
  return Curve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
  // The slopes stay 0, so the segment starts and ends flat: from 0 to 10, a quarter of the way
  // gives 1.5625.
  return Curve({{startTime, startValue}, {endTime, endValue}});
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // Finds the first key strictly later than `time`, so `span` below is above zero even where two
  // keys share a time.
  const auto next = std::ranges::upper_bound(keys_, time, {}, &Key::time);
  if (next == keys_.end()) return keys_.back().value;
  if (next == keys_.begin()) return next->value;
  const Key& a = next[-1];
  const Key& b = *next;
  const float span = b.time - a.time;
  const float u = (time - a.time) / span;
  const float v = 1 - u;
  return a.value + (b.value - a.value) * u * u * (3 - 2 * u) +
         span * u * v * (a.outSlope * v - b.inSlope * u);
}

void Curve::Read(const Node& node, Reader&) {
  keys_.clear();
  if (node.isScalar()) return keys_.push_back({0, node.AsFloat()});
  for (const Node& item : node.AsList()) {
    const std::vector<Node>& numbers = item.AsList();
    if (numbers.size() < 2 || numbers.size() > 4) item.Fail("a key has two to four numbers");
    Key key{numbers[0].AsFloat(), numbers[1].AsFloat()};
    if (numbers.size() > 2) {
      key.inSlope = numbers[2].AsFloat();
      // Of three numbers the last is also `numbers[2]`, so one slope serves both sides.
      key.outSlope = numbers.back().AsFloat();
    }
    if (!keys_.empty() && key.time < endTime()) item.Fail("keys must be in order of time");
    keys_.push_back(key);
  }
  // A second pass, since an outgoing slope needs the next key. Each item pushed one key, so the
  // indices of `keys_` and `children` match.
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (node.children[i].children.size() > 2) continue;
    if (i > 0) keys_[i].inSlope = SlopeBetween(keys_[i - 1], keys_[i]);
    if (i + 1 < keys_.size()) keys_[i].outSlope = SlopeBetween(keys_[i], keys_[i + 1]);
  }
}

}  // namespace lodestone
