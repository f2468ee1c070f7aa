#pragma once

#include "engine/physics/rigidbody_base.h"

namespace engine {

/// A rigid body in the world's xy plane; it leaves its object's z alone. Angles grow counter-clockwise.
class Rigidbody2D : public RigidbodyBase {
 public:
  /// Degrees in the world.
  float rotation() const { return simulation::AngleAboutZ(transform()->rotation()) * kRadiansToDegrees; }

  Vector2 velocity() const { return motion().velocity; }
  void SetVelocity(Vector2 velocity) { SetMotion({Vector3(velocity, 0), motion().spin}); }
  /// Degrees a second.
  float angularVelocity() const { return motion().spin.z * kRadiansToDegrees; }
  void SetAngularVelocity(float degrees) {
    SetMotion({motion().velocity, {0, 0, degrees * kDegreesToRadians}});
  }

  void AddForce(Vector2 force, ForceMode mode = ForceMode::Force) { Push(Vector3(force, 0), mode); }
  void AddTorque(float torque) { Twist({0, 0, torque}); }

  /// These take the body there during the next fixed step, pushing what is in the way.
  void MovePosition(Vector2 position) { AimAt(Vector3(position, 0)); }
  void MoveRotation(float degrees) { AimAt(AngleAxis(degrees, {0, 0, 1})); }

  static void Describe(ClassBuilder<Rigidbody2D>& type);

 private:
  PhysicsScene& physicsScene() const final;
};

}  // namespace engine
