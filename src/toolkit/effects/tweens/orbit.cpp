/*
 * Moves an object around a fixed centre by advancing an angle in each fixed step. Each position is
 * computed afresh from the centre, so errors do not add up, but anything else that moves the
 * object is overwritten.
 */
#include "toolkit/effects/tweens/orbit.h"

#include <cmath>

namespace playpen {
namespace {

// Scenes have tuned their speeds to these numbers, which are not those of one plain turn.
constexpr float kSpeedDivisor = 100;
constexpr float kAngleLimit = 6.283175f;
constexpr float kRadiansPerAngle = 57.29578f;

}  // namespace

void CircleTween01::FixedUpdate() {
  if (!m_updateOpen) return;
  m_angle += Time::deltaTime() * m_speedScale / kSpeedDivisor;
  // A turn uses up about 0.11 of `m_angle`, so this reset comes after some 57 turns.
  if (m_angle >= kAngleLimit) m_angle = 0;
  const float radians = m_angle * kRadiansPerAngle;
  const Vector2 radii = m_isCircle ? Vector2(m_radius) : Vector2(m_width, m_height);
  // The negated cosine mirrors the path: clockwise starts at the left of the centre, anticlockwise
  // at the right.
  const Vector2 heading(m_antiClockwise ? std::cos(radians) : -std::cos(radians), std::sin(radians));
  transform()->SetLocalPosition(m_oldPosition + Vector3(radii * heading, 0));
}

void CircleTween01::Stop(bool resetOldPosition) {
  m_updateOpen = false;
  // Even when the object stays where it stopped, the next start begins from angle 0.
  m_angle = 0;
  if (resetOldPosition) transform()->SetLocalPosition(m_oldPosition);
}

void CircleTween01::Describe(ClassBuilder<CircleTween01>& type) {
  type.Field("m_updateOpen", &CircleTween01::m_updateOpen)
      .Field("m_isCircle", &CircleTween01::m_isCircle)
      .Field("m_radius", &CircleTween01::m_radius)
      .Field("m_width", &CircleTween01::m_width)
      .Field("m_height", &CircleTween01::m_height)
      .Field("m_speedScale", &CircleTween01::m_speedScale)
      .Field("m_antiClockwise", &CircleTween01::m_antiClockwise)
      .Method("StartUpdate", &CircleTween01::StartUpdate)
      .Method("Stop", &CircleTween01::Stop);
}

}  // namespace playpen
