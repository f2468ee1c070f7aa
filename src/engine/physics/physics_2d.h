#pragma once

#include "engine/physics/collider_2d.h"
#include "engine/physics/physics.h"

namespace engine {

struct RaycastHit2D {
  Ref<Collider2D> collider;
  Vector2 point;
  Vector2 normal;
  float distance = 0;

  /// The collider's own; nothing without a collider.
  Ref<GameObject> gameObject() const { return collider ? collider->gameObject() : nullptr; }
  Ref<Transform> transform() const { return collider ? collider->transform() : nullptr; }

  static void Describe(ClassBuilder<RaycastHit2D>& type);
};

/// The 2D world. A ray hits a collider that it starts in at once, so one without a direction finds the
/// colliders under a point.
namespace Physics2D {

/// The nearest hit.
std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction,
                                    float maxDistance = Physics::kUnlimited,
                                    int layerMask = Physics::kDefaultRaycastLayers);
/// One hit for each collider, nearest first; of equally near ones, that with the smaller z.
std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                     float maxDistance = Physics::kUnlimited,
                                     int layerMask = Physics::kDefaultRaycastLayers);

Vector2 gravity();
void SetGravity(Vector2 gravity);

void Describe(StaticBuilder& type);

}  // namespace Physics2D
}  // namespace engine
