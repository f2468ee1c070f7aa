#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Ref<Rigidbody> Collider::attachedRigidbody() const {
  return body().As<Rigidbody>();
}

PhysicsScene& Collider::physicsScene() const {
  return PhysicsScene::Spatial();
}

void Collider::Describe(ClassBuilder<Collider>& type) {
  type.Property("attachedRigidbody", &Collider::attachedRigidbody);
}

geometry::Shape BoxCollider::ShapeAt(const Placement& placement) const {
  return geometry::Box{MultiplyPoint(placement.matrix, m_center), placement.rotation,
                       glm::abs(m_size) * placement.scale() / 2.0f};
}

void BoxCollider::Describe(ClassBuilder<BoxCollider>& type) {
  type.Property("center", &BoxCollider::center, &BoxCollider::SetCenter, kSaved | kScript)
      .Property("size", &BoxCollider::size, &BoxCollider::SetSize, kSaved | kScript);
}

geometry::Shape SphereCollider::ShapeAt(const Placement& placement) const {
  const Vector3 scale = placement.scale();
  return geometry::Sphere{MultiplyPoint(placement.matrix, m_center),
                          m_radius * std::max({scale.x, scale.y, scale.z})};
}

void SphereCollider::Describe(ClassBuilder<SphereCollider>& type) {
  type.Property("center", &SphereCollider::center, &SphereCollider::SetCenter, kSaved | kScript)
      .Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius, kSaved | kScript);
}

}  // namespace engine
