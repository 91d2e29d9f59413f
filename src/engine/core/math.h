#pragma once

// Space is left-handed: x right, y up, z forward. Angles are degrees. `a * b` applies `b` first.
// Vectors start at zero and rotations at the identity.

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>

namespace lodestone {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  ///< Constructed as (w, x, y, z).
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
/// A vector shorter than this has no direction.
inline constexpr float kMinLength = 1e-5f;

inline const Vec3 kZero{0, 0, 0};
inline const Vec3 kOne{1, 1, 1};
inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kDown{0, -1, 0};
inline const Vec3 kForward{0, 0, 1};
inline const Quat kIdentity{1, 0, 0, 0};

struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Vec4 ToVec4() const { return {r, g, b, a}; }

  friend bool operator==(const Color&, const Color&) = default;
  friend Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  friend Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
};

/// An axis-aligned box.
struct Bounds {
  Vec3 min, max;

  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  Vec3 extents() const { return size() * 0.5f; }
  bool Contains(Vec3 point) const;
  void Encapsulate(Vec3 point);
  /// The box around this box after `matrix` has moved it.
  Bounds Transformed(const Mat4& matrix) const;
};

struct Ray {
  Vec3 origin;
  Vec3 direction = kForward;

  Vec3 At(float distance) const { return origin + direction * distance; }
};

inline float Clamp(float value, float low, float high) {
  return value < low ? low : (value > high ? high : value);
}
inline float Clamp01(float value) { return Clamp(value, 0, 1); }
/// 1 for zero and above, otherwise -1.
inline float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }
/// `a / b`, or `fallback` when `b` is zero.
inline float DivideOr(float a, float b, float fallback) { return b != 0 ? a / b : fallback; }

// Every interpolation clamps its factor to 0..1.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec4 Lerp(Vec4 a, Vec4 b, float t) { return a + (b - a) * Clamp01(t); }
inline Color Lerp(Color a, Color b, float t) { return a * (1 - Clamp01(t)) + b * Clamp01(t); }
Quat Lerp(Quat a, Quat b, float t);
Quat Slerp(Quat a, Quat b, float t);
/// Turns the direction and interpolates the length.
Vec3 Slerp(Vec3 a, Vec3 b, float t);
/// Where `value` lies from `a` (0) to `b` (1), clamped; 0 when the two are equal.
inline float InverseLerp(float a, float b, float value) {
  return Clamp01(DivideOr(value - a, b - a, 0));
}
float SmoothStep(float from, float to, float t);

/// Wraps into 0..length; 0 for a length of 0.
float Repeat(float value, float length);
float PingPong(float value, float length);
/// The shortest turn from one angle to another, in -180..180.
float DeltaAngle(float from, float to);
float MoveTowards(float from, float to, float maxStep);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);

inline float Dot(Vec3 a, Vec3 b) { return glm::dot(a, b); }
inline float Dot(Quat a, Quat b) { return glm::dot(a, b); }
inline Vec3 Cross(Vec3 a, Vec3 b) { return glm::cross(a, b); }
inline float LengthSquared(Vec3 v) { return glm::dot(v, v); }
inline float Length(Vec2 v) { return glm::length(v); }
inline float Length(Vec3 v) { return glm::length(v); }
inline float Distance(Vec3 a, Vec3 b) { return Length(a - b); }
inline float DistanceSquared(Vec3 a, Vec3 b) { return LengthSquared(a - b); }
/// Zero for a vector shorter than `kMinLength`.
inline Vec3 Normalized(Vec3 v) {
  const float length = Length(v);
  return length < kMinLength ? Vec3() : v / length;
}
/// The identity for a rotation without length.
inline Quat Normalized(Quat q) {
  const float length = glm::length(q);
  return length > kMinLength ? q * (1 / length) : kIdentity;
}
Vec3 ClampLength(Vec3 v, float maxLength);
Vec3 Project(Vec3 v, Vec3 onto);
inline Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) { return v - Project(v, normal); }
/// 0..180; 0 when either has no direction.
float Angle(Vec3 a, Vec3 b);
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
float Angle(Quat a, Quat b);

/// Applies z, then x, then y. Positive x pitches down; positive y turns right.
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
/// The inverse of `Euler`, each angle in 0..360.
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
inline Quat Inverse(Quat unit) { return glm::conjugate(unit); }
/// The identity when `forward` has no direction.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Quat FromToRotation(Vec3 from, Vec3 to);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);

inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(Vec3 v) { return std::isfinite(v.x + v.y + v.z); }
inline bool IsFinite(Quat q) { return std::isfinite(q.x + q.y + q.z + q.w); }

}  // namespace lodestone
