#include "toolkit/scene/timing/rigid_body_rotation.h"

#include "engine/physics/rigidbody_2d.h"

namespace playpen {

void RigidBodyRotaion::EnableUpdate(bool b, float speed) {
  mEnableUpdate = b;
  if (b) mRotationSpeed = speed;
}

void RigidBodyRotaion::FixedUpdate() {
  const auto body = mEnableUpdate ? GetComponent<engine::Rigidbody2D>() : nullptr;
  // From the angle in the world, which is what a body is turned to: a tilted parent must not add to the
  // speed.
  if (body) body->MoveRotation(body->rotation() + Time::fixedDeltaTime() * mRotationSpeed);
}

void RigidBodyRotaion::Describe(ClassBuilder<RigidBodyRotaion>& type) {
  type.Field("mEnableUpdate", &RigidBodyRotaion::mEnableUpdate)
      .Field("mRotationSpeed", &RigidBodyRotaion::mRotationSpeed)
      .Method("EnableUpdate", &RigidBodyRotaion::EnableUpdate);
}

}  // namespace playpen
