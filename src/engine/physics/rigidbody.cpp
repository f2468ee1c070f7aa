/*
 * Binds the 3D body to the spatial scene, where enabling or disabling it adds or removes it, and
 * publishes its motion by name, with `AddForce` given the continuous mode as its default.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/physics_scene.h"

namespace engine {

PhysicsScene& Rigidbody::physicsScene() const {
  return PhysicsScene::Spatial();
}

void Rigidbody::Describe(ClassBuilder<Rigidbody>& type) {
  type.Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
      .Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity)
      .Method("AddForce", &Rigidbody::AddForce)
      .Defaults({ForceMode::Force})
      .Method("AddTorque", &Rigidbody::AddTorque)
      .Method("MovePosition", &Rigidbody::MovePosition)
      .Method("MoveRotation", &Rigidbody::MoveRotation);
}

}  // namespace engine
