/*
 * Collects what is asked of a rigid body between steps. Velocities and impulses alter the stored
 * motion at once, while forces, torques and target poses wait as orders for the next fixed step.
 * Vectors pass through `Checked` before they are stored, so a refused one leaves the old value
 * standing.
 */
#include "engine/physics/rigidbody_base.h"

#include <algorithm>

#include "engine/physics/physics_scene.h"

namespace engine {
namespace {

constexpr float kLeastMass = 1e-4f;

Vector3 Checked(Vector3 value) {
  if (simulation::IsSane(value)) return value;
  throw Error(fmt::format("A rigid body cannot use ({}, {}, {}).", value.x, value.y, value.z));
}

}  // namespace

void RigidbodyBase::SetMotion(const simulation::Motion& motion) {
  m_motion = {Checked(motion.velocity), Checked(motion.spin)};
}

void RigidbodyBase::Push(Vector3 force, ForceMode mode) {
  if (bodyType != RigidbodyType::Dynamic) return;
  if (mode == ForceMode::Impulse) {
    m_motion.velocity = Checked(m_motion.velocity + force / UsableMass());
  } else {
    m_orders.force = Checked(m_orders.force + force);
  }
}

void RigidbodyBase::Twist(Vector3 torque) {
  m_orders.torque = Checked(m_orders.torque + torque);
}

void RigidbodyBase::AimAt(Vector3 position) {
  m_orders.position = Checked(position);
}

void RigidbodyBase::AimAt(Quaternion rotation) {
  // Folds four components into three, so that a NaN or infinity in `w` is caught as well.
  Checked({rotation.x + rotation.w, rotation.y, rotation.z});
  m_orders.rotation = Normalized(rotation);
}

void RigidbodyBase::OnEnable() {
  physicsScene().Add(*this);
}

void RigidbodyBase::OnDisable() {
  physicsScene().Remove(*this);
}

float RigidbodyBase::UsableMass() const {
  // NaN fails the comparison too and gets the least mass. With mass 0, an impulse of 1 adds a
  // speed of 1 / 0.0001 = 10000.
  return mass > kLeastMass ? std::min(mass, simulation::kLargest) : kLeastMass;
}

void RigidbodyBase::Describe(ClassBuilder<RigidbodyBase>& type) {
  type.Field("bodyType", &RigidbodyBase::bodyType)
      .Field("mass", &RigidbodyBase::mass)
      .Field("drag", &RigidbodyBase::drag)
      .Field("angularDrag", &RigidbodyBase::angularDrag)
      .Field("gravityScale", &RigidbodyBase::gravityScale)
      .Field("freezeRotation", &RigidbodyBase::freezeRotation)
      .Property("isKinematic", &RigidbodyBase::isKinematic, &RigidbodyBase::SetKinematic);
}

}  // namespace engine
