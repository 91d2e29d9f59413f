/*
 * Vector, rotation, angle and bounds helpers that take and return angles in degrees. Inputs
 * without a direction, such as zero vectors, get a fallback instead of a division by zero.
 * Rotations are unit quaternions, where `q` and `-q` mean the same turn, so several functions
 * compare or correct signs.
 */
#include "engine/core/math.h"

namespace lodestone {
namespace {

/// Some unit vector at right angles to the unit vector `v`.
Vec3 AnyPerpendicular(Vec3 v) { return Normalized(Cross(v, std::abs(v.y) < 0.9f ? kUp : kRight)); }

/// Into 0..360, with rounding noise just below a full turn read as none.
float WrapDegrees(double radians) {
  constexpr double kNoise = 1e-4;
  const double degrees = radians * 180 / glm::pi<double>();
  // -90 becomes 270, but -0.00001 becomes 0 instead of nearly 360.
  return static_cast<float>(degrees < -kNoise ? degrees + 360 : std::max(0.0, degrees));
}

}  // namespace

bool Bounds::Contains(Vec3 point) const {
  return glm::all(glm::greaterThanEqual(point, min)) && glm::all(glm::lessThanEqual(point, max));
}

void Bounds::Encapsulate(Vec3 point) {
  min = glm::min(min, point);
  max = glm::max(max, point);
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
  const Vec3 middle(matrix * Vec4(center(), 1));
  const Vec3 half = extents();
  // Sums how far each half-axis reaches once transformed, which spares visiting eight corners.
  // Half-sizes (1, 2, 3) turned 90 degrees about z become (2, 1, 3); at slanted angles the box
  // grows to enclose the turned one.
  const Vec3 reach = glm::abs(Vec3(matrix[0])) * half.x + glm::abs(Vec3(matrix[1])) * half.y +
                     glm::abs(Vec3(matrix[2])) * half.z;
  return {middle - reach, middle + reach};
}

Quat Lerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  // The sign flips `b` when it lies in the opposite half, so the blend takes the shorter way.
  return Normalized(a * (1 - t) + b * (Sign(Dot(a, b)) * t));
}

Quat Slerp(Quat a, Quat b, float t) { return Normalized(glm::slerp(a, b, Clamp01(t))); }

Vec3 Slerp(Vec3 a, Vec3 b, float t) {
  if (Length(a) < kMinLength || Length(b) < kMinLength) return Lerp(a, b, t);
  // Direction and length blend separately: halfway from (2, 0, 0) to (0, 4, 0) lies at 45 degrees
  // with length 3.
  return Slerp(kIdentity, FromToRotation(a, b), t) * Normalized(a) * Lerp(Length(a), Length(b), t);
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  return Lerp(from, to, t * t * (3 - 2 * t));
}

float Repeat(float value, float length) {
  // `floor` carries negatives upwards, so -30 in 360 gives 330; the clamp catches rounding at the
  // ends.
  return length > 0 ? Clamp(value - std::floor(value / length) * length, 0, length) : 0;
}

float PingPong(float value, float length) {
  // For 5 with length 3, `Repeat` gives 5 of 6, and 3 - |5 - 3| is 1, on the way back.
  return length - std::abs(Repeat(value, length * 2) - length);
}

float DeltaAngle(float from, float to) {
  const float turn = Repeat(to - from, 360);
  // From 350 to 10 gives 20; from 10 to 350, 340 becomes -20.
  return turn > 180 ? turn - 360 : turn;
}

float MoveTowards(float from, float to, float maxStep) {
  return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
  const float distance = Distance(from, to);
  // The test for zero guards the division when `maxStep` is negative.
  return distance <= maxStep || distance == 0 ? to : from + (to - from) * (maxStep / distance);
}

Vec3 ClampLength(Vec3 v, float maxLength) {
  return Length(v) > maxLength ? Normalized(v) * maxLength : v;
}

Vec3 Project(Vec3 v, Vec3 onto) {
  const Vec3 direction = Normalized(onto);
  return direction * Dot(v, direction);
}

float Angle(Vec3 a, Vec3 b) {
  if (Length(a) < kMinLength || Length(b) < kMinLength) return 0;
  // Unlike an arccosine, this stays accurate near 0 and 180 degrees and needs no unit vectors.
  return std::atan2(Length(Cross(a, b)), Dot(a, b)) * kRadToDeg;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

float Angle(Quat a, Quat b) {
  const Quat turn = Inverse(a) * b;
  // `atan2` yields half the turn, hence the 2; the absolute `w` keeps the result within 0 to 180.
  return 2 * std::atan2(Length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * kRadToDeg;
}

Quat Euler(Vec3 degrees) {
  const Vec3 radians = degrees * kDegToRad;
  // The rightmost turn applies first: roll about z, then pitch about x, then yaw about y.
  // `EulerAngles` relies on this order.
  return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) *
         glm::angleAxis(radians.z, kForward);
}

Vec3 EulerAngles(Quat rotation) {
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
  // The horizontal length of the turned forward axis; near zero, yaw and roll cannot be told
  // apart.
  const double level = std::hypot(m[2].x, m[2].z);
  const float pitch = WrapDegrees(std::atan2(-m[2].y, level));
  // Looking straight up or down, yaw and roll are the same turn: call it all yaw.
  if (level < kMinLength) return {pitch, WrapDegrees(std::atan2(-m[0].z, m[0].x)), 0};
  return {pitch, WrapDegrees(std::atan2(m[2].x, m[2].z)), WrapDegrees(std::atan2(m[0].y, m[1].y))};
}

Quat AngleAxis(float degrees, Vec3 axis) {
  const Vec3 unit = Normalized(axis);
  return unit == kZero ? kIdentity : glm::angleAxis(degrees * kDegToRad, unit);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 z = Normalized(forward);
  if (z == kZero) return kIdentity;
  const Vec3 x = Normalized(Cross(Normalized(up), z));
  // `up` is zero or parallel to `forward`, so it fixes no sideways axis; the shortest turn is
  // used.
  if (x == kZero) return FromToRotation(kForward, z);
  return Normalized(glm::quat_cast(glm::mat3(x, Cross(z, x), z)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  const Vec3 a = Normalized(from);
  const Vec3 b = Normalized(to);
  if (a == kZero || b == kZero) return kIdentity;
  const Vec3 half = Normalized(a + b);
  // Opposite vectors cancel out, and any perpendicular axis serves for the half turn.
  if (half == kZero) return AngleAxis(180, AnyPerpendicular(a));
  // The angle from `a` to `half` is half the turn, so dot and cross give the quaternion's cosine
  // and sine parts directly.
  return Normalized(Quat(Dot(a, half), Cross(a, half)));
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  // 30 degrees of a 90 degree turn is a third of the way; `Slerp` clamps larger fractions, so it
  // cannot overshoot.
  return Slerp(from, to, DivideOr(maxDegrees, Angle(from, to), 1));
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  // Scaling the rotated axes applies scale first, then rotation, then position.
  return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0),
          Vec4(position, 1)};
}

}  // namespace lodestone
