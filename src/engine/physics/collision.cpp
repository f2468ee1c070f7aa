/*
 * Registers the same set of contact properties for the 3D and the 2D collision type, through one
 * template that both Describe methods call.
 */
#include "engine/physics/collision.h"

namespace engine {
namespace {

template <class T>
void DescribeCollision(ClassBuilder<T>& type) {
  // The lambdas take T itself, though the members are inherited from CollisionWith.
  type.Property("collider", [](T& self) { return self.collider; })
      .Property("point", [](T& self) { return self.point; })
      .Property("normal", [](T& self) { return self.normal; })
      .Property("relativeVelocity", [](T& self) { return self.relativeVelocity; })
      .Property("gameObject", [](T& self) { return self.gameObject(); })
      .Property("transform", [](T& self) { return self.transform(); });
}

}  // namespace

void Collision::Describe(ClassBuilder<Collision>& type) {
  DescribeCollision(type);
}

void Collision2D::Describe(ClassBuilder<Collision2D>& type) {
  DescribeCollision(type);
}

}  // namespace engine
