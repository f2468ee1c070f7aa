#include "engine/physics/collider_base.h"

#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody_base.h"

namespace engine {

Vector3 Placement::scale() const {
  return {glm::length(matrix[0]), glm::length(matrix[1]), glm::length(matrix[2])};
}

Bounds ColliderBase::bounds() const {
  return geometry::BoundsOf(WorldShape()).value_or(Bounds{transform()->position(), {}});
}

const geometry::Shape& ColliderBase::WorldShape() const {
  const Ref<Transform> place = transform();
  const Matrix4& matrix = place->localToWorldMatrix();
  if (m_worldShapeRevision != revision() || m_worldShapeMatrix != matrix) {
    m_worldShape = ShapeAt({matrix, place->rotation()});
    m_worldShapeRevision = revision();
    m_worldShapeMatrix = matrix;
  }
  return m_worldShape;
}

Ref<RigidbodyBase> ColliderBase::body() const {
  const auto nearest = FindComponent(physicsScene().bodyClass(), Search::ActiveParents).As<RigidbodyBase>();
  return nearest && nearest->isActiveAndEnabled() ? nearest : nullptr;
}

void ColliderBase::OnEnable() {
  physicsScene().Add(*this);
}

void ColliderBase::OnDisable() {
  physicsScene().Remove(*this);
}

void ColliderBase::Describe(ClassBuilder<ColliderBase>& type) {
  type.Property("isTrigger", &ColliderBase::isTrigger, &ColliderBase::SetTrigger, kSaved | kScript)
      .Property("bounds", &ColliderBase::bounds);
}

}  // namespace engine
