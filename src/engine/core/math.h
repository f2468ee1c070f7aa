#pragma once

#include <glm/common.hpp>
#include <glm/ext/matrix_float4x4.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_float3.hpp>
#include <glm/ext/vector_float4.hpp>
#include <glm/geometric.hpp>

// Space is left-handed: x to the right, y up, z away from the viewer. Angles are degrees.

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
/// The identity by default. Its C++ constructor takes `w` first; files and scripts give it last.
using Quaternion = glm::quat;
/// The identity by default.
using Matrix4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegreesToRadians = kPi / 180;
inline constexpr float kRadiansToDegrees = 180 / kPi;

/// Channels from 0 to 1; alpha is not multiplied in.
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  friend constexpr bool operator==(const Color&, const Color&) = default;
  friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
  friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  friend constexpr Color operator*(Color x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

/// `x` and `y` are the corner with the smallest coordinates.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  static Rect FromCorners(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {xMax(), yMax()}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  bool isEmpty() const { return !(width > 0 && height > 0); }

  /// The lower edges belong to the rectangle, the upper ones do not.
  bool Contains(Vector2 point) const {
    return point.x >= x && point.x < xMax() && point.y >= y && point.y < yMax();
  }
  /// Of size 0 when they do not overlap.
  Rect Intersection(const Rect& other) const;
  bool Overlaps(const Rect& other) const { return !Intersection(other).isEmpty(); }

  friend bool operator==(const Rect&, const Rect&) = default;
};

/// A box along the axes.
struct Bounds {
  Vector3 center;
  Vector3 size;

  static Bounds FromCorners(Vector3 min, Vector3 max) { return {(min + max) / 2.f, max - min}; }

  Vector3 extents() const { return size / 2.f; }
  Vector3 min() const { return center - extents(); }
  Vector3 max() const { return center + extents(); }
  bool Contains(Vector3 point) const;
  bool Intersects(const Bounds& other) const;
  void Encapsulate(Vector3 point);
  /// The smallest box around this one after `matrix`.
  Bounds Transformed(const Matrix4& matrix) const;
};

struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Not-a-number becomes 0.
constexpr float Clamp01(float value) {
  return value > 0 ? (value < 1 ? value : 1) : 0;
}

template <class T>
T LerpUnclamped(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}

template <class T>
T Lerp(const T& from, const T& to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two, from 0 to 1.
float InverseLerp(float from, float to, float value);
/// Wraps `value` into 0 up to `length`.
float Repeat(float value, float length);
/// The shortest turn from one angle to the other, from -180 to 180.
float DeltaAngle(float from, float to);
/// Equal but for rounding.
bool Approximately(float a, float b);

/// The unit vector, or zero for one too short to have a direction.
Vector2 Normalized(Vector2 vector);
Vector3 Normalized(Vector3 vector);
/// From 0 to 180; 0 when either has no direction.
float AngleBetween(Vector3 a, Vector3 b);
Vector3 MoveTowards(Vector3 from, Vector3 to, float maxDistance);
/// Divides axis by axis, answering 0 where the divisor is 0.
Vector3 SafeDivide(Vector3 vector, Vector3 divisor);

/// Turns about z, then x, then y.
Quaternion FromEuler(Vector3 degrees);
/// Each angle from 0 up to 360.
Vector3 ToEuler(Quaternion rotation);
Quaternion AngleAxis(float degrees, Vector3 axis);
/// The rotation that turns +z to `forward`.
Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
Quaternion Inverse(Quaternion rotation);
/// The identity for a quaternion of length 0.
Quaternion Normalized(Quaternion rotation);
/// Along the shorter arc; `t` is not clamped.
Quaternion Slerp(Quaternion from, Quaternion to, float t);

/// Scales, then rotates, then moves.
Matrix4 ComposeMatrix(Vector3 position, Quaternion rotation, Vector3 scale);

inline Vector3 MultiplyPoint(const Matrix4& matrix, Vector3 point) {
  return matrix * Vector4(point, 1);
}

inline Vector3 MultiplyVector(const Matrix4& matrix, Vector3 vector) {
  return matrix * Vector4(vector, 0);
}

}  // namespace engine
