/*
 * Binds the 2D body to the flat scene and publishes its planar motion by name.
 */
#include "engine/physics/rigidbody_2d.h"

#include "engine/physics/physics_scene.h"

namespace engine {

PhysicsScene& Rigidbody2D::physicsScene() const {
  return PhysicsScene::Flat();
}

void Rigidbody2D::Describe(ClassBuilder<Rigidbody2D>& type) {
  // Has no setter: a new angle is asked for through `MoveRotation`, which turns the body during
  // the next fixed step.
  type.Property("rotation", &Rigidbody2D::rotation)
      .Property("velocity", &Rigidbody2D::velocity, &Rigidbody2D::SetVelocity)
      .Property("angularVelocity", &Rigidbody2D::angularVelocity, &Rigidbody2D::SetAngularVelocity)
      .Method("AddForce", &Rigidbody2D::AddForce)
      .Defaults({ForceMode::Force})
      .Method("AddTorque", &Rigidbody2D::AddTorque)
      .Method("MovePosition", &Rigidbody2D::MovePosition)
      .Method("MoveRotation", &Rigidbody2D::MoveRotation);
}

}  // namespace engine
