/*
 * Turns one 64-bit state into numbers, points and rotations; each draw advances that state through
 * Next, so an added or reordered call changes the results after it.
 */
#include "engine/core/random.h"

namespace lodestone {

// SplitMix64.
uint32_t RandomStream::Next() {
  uint64_t z = state_ += 0x9e3779b97f4a7c15;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
  z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

// Keeps 24 bits, which a float holds exactly, so the largest result is 1 - 2^-24 and cannot round
// up to 1.
float RandomStream::Value() { return static_cast<float>(Next() >> 8) * 0x1p-24f; }

int RandomStream::Range(int low, int high) {
  if (high <= low) return low;
  const auto count = static_cast<uint64_t>(int64_t{high} - low);
  // Takes the high half of a 64-bit product: a count of 10 and a draw of 0x80000000 give low + 5.
  return static_cast<int>(low + static_cast<int64_t>(Next() * count >> 32));
}

Vec2 RandomStream::InsideUnitCircle() {
  const float angle = Range(0.0f, 2 * kPi);
  // The square root spreads points evenly by area; a plain Value() would crowd them at the centre.
  return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vec3 RandomStream::InsideUnitSphere() {
  const Vec3 direction = OnUnitSphere();
  return direction * std::cbrt(Value());
}

Vec3 RandomStream::OnUnitSphere() {
  const float height = Range(-1.0f, 1.0f);
  const float angle = Range(0.0f, 2 * kPi);
  const float radius = std::sqrt(1 - height * height);
  return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

Quat RandomStream::Rotation() {
  const Quat aim = FromToRotation(kForward, OnUnitSphere());
  return aim * AngleAxis(Range(0.0f, 360.0f), kForward);
}

RandomStream& Random() {
  static RandomStream stream;
  return stream;
}

}  // namespace lodestone
