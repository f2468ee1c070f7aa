/*
 * Places an object by how far a leader has moved from a recorded start, scaled per axis and added
 * to the object's own recorded start. Each update computes the position anew from those starts, so
 * no error builds up, but any other change to the object's local position is overwritten. After
 * either object is moved to a new base, `ReloadPostion` must run before the next update.
 */
#include "toolkit/scene/drag/follow_moving.h"

#include <algorithm>

namespace playpen {

void FollowMoving01::ReloadPostion() {
  // Without a leader its old start is kept, so call this again once one is assigned.
  if (m_followObject) m_followObjectStartPosition = m_followObject->transform()->localPosition();
  m_startPosition = transform()->localPosition();
}

float FollowMoving01::GetOnePosition(float start, float followStart, float followCur, float scale, bool max,
                                     Vector2 maxPostion) {
  // A pinned axis skips the clamp as well. Otherwise, from start 10 with scale 0.5, a leader going
  // from 0 to 40 gives 30, which the limits (20, -20) cut to 20.
  if (scale == 0) return start;
  const float position = start + scale * (followCur - followStart);
  const auto [low, high] = std::minmax(maxPostion.x, maxPostion.y);
  return max ? std::clamp(position, low, high) : position;
}

void FollowMoving01::SuperUpdate() {
  if (!m_followObject) return;
  const Vector3 leader = m_followObject->transform()->localPosition();
  const auto along = [&](int axis, bool max, Vector2 range) {
    return GetOnePosition(m_startPosition[axis], m_followObjectStartPosition[axis], leader[axis],
                          m_followScale[axis], max, range);
  };
  transform()->SetLocalPosition(
      {along(0, m_maxX, m_maxPositionX), along(1, m_maxY, m_maxPositionY), along(2, m_maxZ, m_maxPositionZ)});
}

void FollowMoving01::Describe(ClassBuilder<FollowMoving01>& type) {
  type.Field("m_followObject", &FollowMoving01::m_followObject, kSaved)
      .Field("m_followScale", &FollowMoving01::m_followScale, kSaved)
      .Field("m_maxX", &FollowMoving01::m_maxX, kSaved)
      .Field("m_maxY", &FollowMoving01::m_maxY, kSaved)
      .Field("m_maxZ", &FollowMoving01::m_maxZ, kSaved)
      .Field("m_maxPositionX", &FollowMoving01::m_maxPositionX, kSaved)
      .Field("m_maxPositionY", &FollowMoving01::m_maxPositionY, kSaved)
      .Field("m_maxPositionZ", &FollowMoving01::m_maxPositionZ, kSaved)
      .Method("ReloadPostion", &FollowMoving01::ReloadPostion);
}

}  // namespace playpen
