/*
 * Does the geometry behind boxes, angles and rotations, giving a plain answer such as zero or the
 * identity where the input has no direction or length. Normalized for vectors is the shared gate:
 * it turns a too-short vector into exactly zero, which AngleAxis and LookRotation then test for.
 * Matrices and rotations follow glm's column order, so m[2] is where +z ends up.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

constexpr float kShortestDirection = 1e-5f;

/// From 0 up to 360, where a hair below 0 is 0 rather than 360.
float WrappedDegrees(float radians) {
  const float degrees = radians * kRadiansToDegrees;
  // The cut at -0.001 keeps rounding noise from showing as nearly 360: -90 becomes 270, while
  // -0.0005 becomes 0.
  return degrees < -1e-3f ? degrees + 360 : std::max(0.f, degrees);
}

}  // namespace

Rect Rect::Intersection(const Rect& other) const {
  const Vector2 low = glm::max(min(), other.min());
  return FromCorners(low, glm::max(low, glm::min(max(), other.max())));
}

bool Bounds::Contains(Vector3 point) const {
  return glm::clamp(point, min(), max()) == point;
}

// Grows this box by the other's size and tests the other's center, so boxes that just touch count.
// On one axis, sizes 2 and 4 with centers 0 and 3 meet, as the grown box reaches from -3 to 3.
bool Bounds::Intersects(const Bounds& other) const {
  return Bounds{center, size + other.size}.Contains(other.center);
}

void Bounds::Encapsulate(Vector3 point) {
  *this = FromCorners(glm::min(min(), point), glm::max(max(), point));
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
  Vector3 spread;
  // A scaled column is one edge of the box after the matrix; the absolute values add up to its
  // full size, whichever way the edges point.
  for (int axis = 0; axis < 3; ++axis) spread += glm::abs(Vector3(matrix[axis]) * size[axis]);
  return {MultiplyPoint(matrix, center), spread};
}

float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float Repeat(float value, float length) {
  return length > 0 ? std::clamp(value - std::floor(value / length) * length, 0.f, length) : 0;
}

float DeltaAngle(float from, float to) {
  const float turn = Repeat(to - from, 360);
  return turn > 180 ? turn - 360 : turn;
}

bool Approximately(float a, float b) {
  return std::abs(a - b) <= 1e-6f * std::max({std::abs(a), std::abs(b), 1.f});
}

Vector2 Normalized(Vector2 vector) {
  return Normalized(Vector3(vector, 0));
}

Vector3 Normalized(Vector3 vector) {
  const float length = glm::length(vector);
  return length > kShortestDirection ? vector / length : Vector3();
}

float AngleBetween(Vector3 a, Vector3 b) {
  if (a == Vector3() || b == Vector3()) return 0;
  // Both parts carry the same product of lengths, so the vectors need not be unit, and the result
  // stays accurate near 0 and 180.
  return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * kRadiansToDegrees;
}

Vector3 MoveTowards(Vector3 from, Vector3 to, float maxDistance) {
  const float distance = glm::distance(from, to);
  return distance <= maxDistance || distance == 0 ? to : from + (to - from) * (maxDistance / distance);
}

Vector3 SafeDivide(Vector3 vector, Vector3 divisor) {
  for (int axis = 0; axis < 3; ++axis) vector[axis] = divisor[axis] != 0 ? vector[axis] / divisor[axis] : 0;
  return vector;
}

Quaternion FromEuler(Vector3 degrees) {
  return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
}

// Undoes the order of FromEuler. As cosX is never negative, x stays within 90 degrees of level, so
// the angles (120, 0, 0) come back as (60, 180, 180), the same rotation.
Vector3 ToEuler(Quaternion rotation) {
  const glm::mat3 m = glm::mat3_cast(Normalized(rotation));
  const float cosX = std::hypot(m[2][0], m[2][2]);
  const float x = std::atan2(-m[2][1], cosX);
  // Looking straight up or down, the turns about y and z are the same turn; y gets all of it.
  if (cosX < 1e-4f) return {WrappedDegrees(x), WrappedDegrees(std::atan2(-m[0][2], m[0][0])), 0};
  return {WrappedDegrees(x), WrappedDegrees(std::atan2(m[2][0], m[2][2])),
          WrappedDegrees(std::atan2(m[0][1], m[1][1]))};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
  axis = Normalized(axis);
  return axis == Vector3() ? Quaternion() : glm::angleAxis(degrees * kDegreesToRadians, axis);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  forward = Normalized(forward);
  if (forward == Vector3()) return {};
  Vector3 right = Normalized(glm::cross(up, forward));
  // Here `up` is parallel to `forward` or zero. The axis picked cannot be parallel to `forward`,
  // so the next cross product has a direction.
  if (right == Vector3()) right = std::abs(forward.x) < 0.5f ? Vector3(1, 0, 0) : Vector3(0, 0, 1);
  const Vector3 trueUp = Normalized(glm::cross(forward, right));
  return glm::quat_cast(glm::mat3(glm::cross(trueUp, forward), trueUp, forward));
}

Quaternion Inverse(Quaternion rotation) {
  // The conjugate is the inverse for a unit quaternion alone; one of another length must go
  // through Normalized first.
  return glm::conjugate(rotation);
}

Quaternion Normalized(Quaternion rotation) {
  return glm::normalize(rotation);
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) {
  return Normalized(glm::slerp(from, to, t));
}

Matrix4 ComposeMatrix(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4 matrix = glm::mat4_cast(rotation);
  for (int axis = 0; axis < 3; ++axis) matrix[axis] *= scale[axis];
  matrix[3] = Vector4(position, 1);
  return matrix;
}

}  // namespace engine
