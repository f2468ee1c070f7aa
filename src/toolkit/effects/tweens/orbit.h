#pragma once

#include "toolkit/effects/effect_component.h"

namespace playpen {

/// Moves its object, in every fixed step, around the place that it had at creation.
class CircleTween01 : public EffectComponent {
 public:
  bool m_updateOpen = true;
  bool m_isCircle = true;  ///< Or else an ellipse with the half-axes `m_width` and `m_height`.
  float m_radius = 10;
  float m_width = 10;
  float m_height = 10;
  float m_speedScale = 10;  ///< At 10, a turn takes about 1.1 seconds.
  bool m_antiClockwise = false;

  void StartUpdate() { m_updateOpen = true; }
  /// Also rewinds the angle.
  void Stop(bool resetOldPosition);

  static void Describe(ClassBuilder<CircleTween01>& type);

 protected:
  void SuperAwake() override { m_oldPosition = transform()->localPosition(); }

  Vector3 m_oldPosition;
  float m_angle = 0;

 private:
  void FixedUpdate() override;
};

}  // namespace playpen
