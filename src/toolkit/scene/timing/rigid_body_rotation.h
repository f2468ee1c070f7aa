#pragma once

#include "foundation/vocabulary.h"

namespace playpen {

/// Spins its object's 2D rigid body through the physics, so that it still pushes other bodies.
class RigidBodyRotaion : public Component {
 public:
  bool mEnableUpdate = false;
  float mRotationSpeed = 100;  ///< Degrees a second, counter-clockwise.

  /// Switching off keeps the former speed.
  void EnableUpdate(bool b, float speed);

  static void Describe(ClassBuilder<RigidBodyRotaion>& type);

 private:
  void FixedUpdate() override;
};

}  // namespace playpen
