#pragma once

#include "foundation/vocabulary.h"

namespace playpen {

/// Copies the local movement of a leader, scaled and clamped axis by axis: for parallax, or a shadow.
class FollowMoving01 : public Component {
 public:
  Ref<GameObject> m_followObject;
  Vector3 m_followScale{1, 1, 1};  ///< 0 pins an axis at its start.

  // Whether each axis is clamped, and between which two values, in either order.
  bool m_maxX = false;
  bool m_maxY = false;
  bool m_maxZ = false;
  Vector2 m_maxPositionX;
  Vector2 m_maxPositionY;
  Vector2 m_maxPositionZ;

  /// Takes the places of both objects as their starts; done when it wakes.
  void ReloadPostion();
  static float GetOnePosition(float start, float followStart, float followCur, float scale, bool max,
                              Vector2 maxPostion);

  static void Describe(ClassBuilder<FollowMoving01>& type);

 protected:
  virtual void SuperAwake() { ReloadPostion(); }
  virtual void SuperStart() {}
  virtual void SuperUpdate();

  Vector3 m_startPosition;
  Vector3 m_followObjectStartPosition;

 private:
  void Awake() final { SuperAwake(); }
  void Start() final { SuperStart(); }
  void Update() final { SuperUpdate(); }
};

}  // namespace playpen
