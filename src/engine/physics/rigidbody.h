#pragma once

#include "engine/physics/rigidbody_base.h"

namespace engine {

/// A 3D rigid body. Its vectors are the world's.
class Rigidbody : public RigidbodyBase {
 public:
  Vector3 velocity() const { return motion().velocity; }
  void SetVelocity(Vector3 velocity) { SetMotion({velocity, motion().spin}); }
  /// Degrees a second about each axis.
  Vector3 angularVelocity() const { return motion().spin * kRadiansToDegrees; }
  void SetAngularVelocity(Vector3 degrees) { SetMotion({velocity(), degrees * kDegreesToRadians}); }

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force) { Push(force, mode); }
  void AddTorque(Vector3 torque) { Twist(torque); }

  /// These take the body there during the next fixed step, pushing what is in the way.
  void MovePosition(Vector3 position) { AimAt(position); }
  void MoveRotation(Quaternion rotation) { AimAt(rotation); }

  static void Describe(ClassBuilder<Rigidbody>& type);

 private:
  PhysicsScene& physicsScene() const final;
};

}  // namespace engine
